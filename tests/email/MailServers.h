#pragma once

// The mail servers CTest starts for the network tests (tests/email/mail-servers): their
// ports, login and CA file, read from the "env" file the script writes in its folder,
// which the QUILLERY_MAIL_SERVERS variable names.

#include "email/MailAccount.h"

#include <QFile>
#include <QHash>
#include <QString>

struct MailServers
{
    QHash<QString, QString> values;
    QString folder;

    bool load()
    {
        folder = qEnvironmentVariable("QUILLERY_MAIL_SERVERS");
        QFile file(folder + "/env");
        if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)).trimmed());
        }
        return values.contains("IMAP_PORT");
    }
    int port(const char* name) const { return values.value(QString::fromLatin1(name)).toInt(); }
    QString value(const char* name) const { return values.value(QString::fromLatin1(name)); }

    // An account on these servers; TLS checked against the servers' own CA.
    MailAccount account(MailAccount::Protocol protocol = MailAccount::Protocol::Imap,
                        MailAccount::Security receive = MailAccount::Security::Tls,
                        MailAccount::Security send = MailAccount::Security::StartTls) const
    {
        MailAccount a;
        a.receiveProtocol = protocol;
        a.receiveSecurity = receive;
        a.receiveServer = "localhost";
        const bool imap = protocol == MailAccount::Protocol::Imap;
        const bool tls = receive == MailAccount::Security::Tls;
        a.receivePort = imap ? port(tls ? "IMAPS_PORT" : "IMAP_PORT") : port(tls ? "POP3S_PORT" : "POP3_PORT");
        a.sendServer = "localhost";
        a.sendSecurity = send;
        a.sendPort = port(send == MailAccount::Security::Tls ? "SMTPS_PORT" : "SMTP_PORT");
        a.userName = value("MAIL_USER");
        a.caFile = value("MAIL_CA_FILE");
        a.timeoutSeconds = 20;
        return a;
    }
};
