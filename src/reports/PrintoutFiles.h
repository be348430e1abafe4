#pragma once

#include <QDateTime>
#include <QString>

// Where a job goes when the machine has no printer: a PDF file in the
// "Printouts" folder of the data folder, named after the job's title and
// the time it started, e.g. "Print Names and Addresses 2024-03-05 09.15.30.pdf".
namespace PrintoutFiles {

QString folderName(); // "Printouts"

// A path in `appDir`'s "Printouts" folder (made when missing) that no file
// holds yet: an existing printout of the same name and second gets " (2)",
// " (3)", ... Characters a file name cannot hold become "-". Empty, with the
// reason in `error`, when the folder cannot be made.
QString newPrintoutPath(const QString& appDir, const QString& title, const QDateTime& when, QString* error);

} // namespace PrintoutFiles
