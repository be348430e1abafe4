#pragma once

// The mail servers CTest starts for the network tests (tests/email/mail-servers): their
// ports, login and CA file, read from the "env" file the script writes in its folder,
// which the QUILLERY_MAIL_SERVERS variable names. Also what the tests do on them besides
// the program: empty the mailbox, drop a message in, read the SMTP server's journal.

#include "email/CurlTransfer.h"
#include "email/MailAccount.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
    QString password() const { return value("MAIL_PASS"); }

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

    // Removes every message of the mailbox; false with *error when the server refused.
    bool emptyMailbox(QString* error) const
    {
        CurlTransfer transfer;
        transfer.setLogin(value("MAIL_USER"), password());
        const QByteArray url = "imap://127.0.0.1:" + QByteArray::number(port("IMAP_PORT")) + "/INBOX";
        QByteArray ignored;
        CurlTransfer::Request request;
        request.url = url;
        request.customCommand = "UID STORE 1:* +FLAGS.SILENT (\\Deleted)";
        bool ok = transfer.perform(request, &ignored);
        if (ok) {
            request.customCommand = "EXPUNGE";
            ok = transfer.perform(request, &ignored);
        }
        if (!ok)
            *error = transfer.error();
        return ok;
    }

    // Hands `raw` to the SMTP server for `recipient`, as another mail program would;
    // it lands in the one mailbox. Empty when fine, otherwise the server's answer.
    QString deliver(const QByteArray& raw, const QByteArray& recipient) const
    {
        CurlTransfer transfer;
        transfer.setLogin(value("MAIL_USER"), password());
        CurlTransfer::Request request;
        request.url = "smtp://127.0.0.1:" + QByteArray::number(port("SMTP_PORT"));
        request.mailFrom = "<sender@example.test>";
        request.recipient = "<" + recipient + ">";
        request.upload = &raw;
        QByteArray ignored;
        return transfer.perform(request, &ignored) ? QString() : transfer.error();
    }

    // One JSON line per SMTP transaction the server took, oldest first.
    QList<QByteArray> journal() const
    {
        QFile file(folder + "/smtp-transactions.jsonl");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
};

// A socket that accepts connections (the kernel completes them) and never says a word.
class DeadServer
{
public:
    DeadServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd_, 8) == 0
            && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~DeadServer() { ::close(fd_); }
    DeadServer(const DeadServer&) = delete;
    DeadServer& operator=(const DeadServer&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port nothing listens on: bound for a moment to learn a free number, then
// closed, so a connection there is refused at once.
inline int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
