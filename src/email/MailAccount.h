#pragma once

// The mail account: which servers send and receive the user's mail. Kept in
// "MailAccount.ini" in the data folder, one "Key=Value" line each. The password is never
// part of it: it is asked at sign-on and held in memory for the run.

#include <QString>

struct MailAccount
{
    // Both always encrypt: implicit TLS from the first byte, or STARTTLS required before login.
    enum class Security { Tls, StartTls };
    enum class Protocol { Imap, Pop3 };

    Protocol receiveProtocol = Protocol::Imap;
    QString receiveServer;
    int receivePort = 993;
    Security receiveSecurity = Security::Tls;
    QString sendServer;
    int sendPort = 587;
    Security sendSecurity = Security::StartTls;
    QString userName;
    // A file of the certificates to trust instead of the system's store (a private server's
    // own CA); empty: the system's store.
    QString caFile;
    int timeoutSeconds = 30;

    bool isSetUp() const { return !receiveServer.trimmed().isEmpty() || !sendServer.trimmed().isEmpty(); }
    bool operator==(const MailAccount&) const = default;

    // The usual port of a protocol with a security (993, 143, 995, 110, 465, 587).
    static int defaultReceivePort(Protocol protocol, Security security);
    static int defaultSendPort(Security security);
};

inline constexpr const char* MailAccountFileName = "MailAccount.ini";

// The account of the data folder `appDir`. A missing, unreadable or malformed file, or a
// line with a bad value, leaves the defaults for what it cannot give.
MailAccount readMailAccount(const QString& appDir);

// Writes the whole file (under a temporary name, then renamed).
bool writeMailAccount(const QString& appDir, const MailAccount& account, QString* error);
