#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// "EMail.Log": one line per attachment file and recipient of a sending with
// attachments, read whole when the e-mail window is shown and written whole
// when it closes.
namespace EMailLog {

QString fileName(); // "EMail.Log"

// attachment + " - " + recipient + " - " + short date + " " + long time.
QString line(const QString& attachment, const QString& recipient, const QDateTime& when);

// The lines a sending adds: file by file, and for each file every recipient
// in order. No attachments or no recipients give no lines.
QStringList linesForSending(const QStringList& attachments, const QStringList& recipients,
                            const QDateTime& when);

} // namespace EMailLog
