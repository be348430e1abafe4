#pragma once

#include <QString>
#include <QStringList>

// The e-mail window's two small files (the e-mail log, the quick address
// list) are plain text lines ended by CR LF in the data folder.
namespace TextLines {

// The lines of the file at `path` (the name resolved ignoring letter case),
// accepting CR LF or LF; false when it cannot be opened or read, with the
// reason in `error`.
bool read(const QString& path, QStringList* lines, QString* error = nullptr);

// Writes every line ended by CR LF, replacing the file only once all of it is
// written; false with the reason in `error` when it could not be written.
bool write(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace TextLines
