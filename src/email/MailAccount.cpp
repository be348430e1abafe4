/*
 * Reads and writes the mail account as Key=Value lines in the data folder's account file.
 * readMailAccount starts from MailAccount's defaults and overwrites a field only for a known key
 * whose value passes its check. writeMailAccount always writes all ten keys, spelled as the reader
 * accepts them.
 */
#include "MailAccount.h"

#include "app/FilePaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

QString securityText(MailAccount::Security security)
{
    // Any value other than Tls writes STARTTLS.
    return security == MailAccount::Security::Tls ? QStringLiteral("TLS") : QStringLiteral("STARTTLS");
}

bool parseSecurity(const QString& text, MailAccount::Security* security)
{
    // Case is ignored; an unknown word returns false and leaves *security as it was.
    if (text.compare(QLatin1String("TLS"), Qt::CaseInsensitive) == 0)
        *security = MailAccount::Security::Tls;
    else if (text.compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
        *security = MailAccount::Security::StartTls;
    else
        return false;
    return true;
}

bool parsePort(const QString& text, int* port)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A non-number, 0 or anything over 65535 is rejected and *port keeps its value: "587" sets
    // 587, "70000" changes nothing.
    if (!ok || value < 1 || value > 65535)
        return false;
    *port = value;
    return true;
}

} // namespace

int MailAccount::defaultReceivePort(Protocol protocol, Security security)
{
    // Any protocol other than Imap gets the POP3 ports.
    if (protocol == Protocol::Imap)
        return security == Security::Tls ? 993 : 143;
    return security == Security::Tls ? 995 : 110;
}

int MailAccount::defaultSendPort(Security security)
{
    return security == Security::Tls ? 465 : 587;
}

MailAccount readMailAccount(const QString& appDir)
{
    MailAccount account;
    QFile file(resolveFileName(appDir, QString::fromLatin1(MailAccountFileName)));
    // A missing or unreadable file, or one over 64 KiB, gives the defaults without reading a line.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return account;
    // Splitting on \n and trimming each line also drops the \r of the \r\n endings that
    // writeMailAccount writes.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 skips lines with no '=' and lines that start with one, since they have no
        // key. Keys are matched lower-cased, so ReceivePort and receiveport are the same. A
        // repeated key takes its last valid value, and unknown keys are ignored.
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("receiveprotocol")) {
            // A protocol word other than IMAP or POP3 keeps the value from before.
            if (value.compare(QLatin1String("IMAP"), Qt::CaseInsensitive) == 0)
                account.receiveProtocol = MailAccount::Protocol::Imap;
            else if (value.compare(QLatin1String("POP3"), Qt::CaseInsensitive) == 0)
                account.receiveProtocol = MailAccount::Protocol::Pop3;
        } else if (key == QLatin1String("receiveserver")) {
            account.receiveServer = value;
        } else if (key == QLatin1String("receiveport")) {
            parsePort(value, &account.receivePort);
        } else if (key == QLatin1String("receivesecurity")) {
            parseSecurity(value, &account.receiveSecurity);
        } else if (key == QLatin1String("sendserver")) {
            account.sendServer = value;
        } else if (key == QLatin1String("sendport")) {
            parsePort(value, &account.sendPort);
        } else if (key == QLatin1String("sendsecurity")) {
            parseSecurity(value, &account.sendSecurity);
        } else if (key == QLatin1String("username")) {
            account.userName = value;
        } else if (key == QLatin1String("cafile")) {
            account.caFile = value;
        } else if (key == QLatin1String("timeoutseconds")) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            // A timeout outside 1 to 3600 seconds keeps the value from before.
            if (ok && seconds >= 1 && seconds <= 3600)
                account.timeoutSeconds = seconds;
        }
    }
    return account;
}

bool writeMailAccount(const QString& appDir, const MailAccount& account, QString* error)
{
    const QStringList lines = {
        QStringLiteral("ReceiveProtocol=")
            + (account.receiveProtocol == MailAccount::Protocol::Imap ? QStringLiteral("IMAP") : QStringLiteral("POP3")),
        QStringLiteral("ReceiveServer=") + account.receiveServer.trimmed(),
        QStringLiteral("ReceivePort=") + QString::number(account.receivePort),
        QStringLiteral("ReceiveSecurity=") + securityText(account.receiveSecurity),
        QStringLiteral("SendServer=") + account.sendServer.trimmed(),
        QStringLiteral("SendPort=") + QString::number(account.sendPort),
        QStringLiteral("SendSecurity=") + securityText(account.sendSecurity),
        QStringLiteral("UserName=") + account.userName.trimmed(),
        QStringLiteral("CAFile=") + account.caFile.trimmed(),
        QStringLiteral("TimeoutSeconds=") + QString::number(account.timeoutSeconds),
    };
    QSaveFile file(resolveFileName(appDir, QString::fromLatin1(MailAccountFileName)));
    QByteArray bytes;
    for (const QString& line : lines) {
        QString clean = line;
        // Removing CR and LF keeps each value on its own line, so a value holding a line break
        // cannot become a key of its own when the file is read.
        clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        bytes += clean.toUtf8() + "\r\n";
    }
    // QSaveFile writes to a temporary file, and commit replaces the old file only after all of it
    // was written, so a failure leaves the previous account file whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QCoreApplication::translate("MailAccount", "%1 cannot be written: %2")
                         .arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}
