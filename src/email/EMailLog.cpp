/*
 * Words the e-mail log's lines: one per attachment and recipient pair, all stamped with the same
 * sending time.
 */
#include "EMailLog.h"

#include "app/DisplayFormats.h"

namespace EMailLog {

QString fileName()
{
    return QStringLiteral("EMail.Log");
}

QString line(const QString& attachment, const QString& recipient, const QDateTime& when)
{
    return attachment + QStringLiteral(" - ") + recipient + QStringLiteral(" - ") + shortDateText(when.date())
           + QLatin1Char(' ') + longTimeText(when.time());
}

QStringList linesForSending(const QStringList& attachments, const QStringList& recipients,
                            const QDateTime& when)
{
    QStringList lines;
    // Two files and three recipients give six lines, grouped by file.
    for (const QString& attachment : attachments)
        for (const QString& recipient : recipients)
            lines << line(attachment, recipient, when);
    return lines;
}

} // namespace EMailLog
