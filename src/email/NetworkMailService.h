#pragma once

// The mail service of a mail account: SMTP submission to send (STARTTLS or TLS), IMAP
// or POP3 over TLS to receive and delete. Messages are built and read with GMime and
// moved with libcurl (IMAP: libcurl opens the connection and signs on, the service
// fetches the messages in one command of its own, see ImapConnection). Certificates are checked against the system's store (or the
// account's CA file). Each instance owns one connection and is used by one thread.

#include "CurlTransfer.h"
#include "ImapConnection.h"
#include "MailAccount.h"
#include "MailService.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

class NetworkMailService : public MailService
{
public:
    explicit NetworkMailService(const MailAccount& account);

    QString describe() const override;
    bool isLocal() const override { return false; }
    bool needsPassword() const override;

    MailResult signOn(const QString& password) override;
    void signOff() override;
    bool isSignedOn() const override { return signedOn_; }

    MailResult fetch(bool unreadOnly) override;
    int messageCount() const override { return int(list_.size()); }
    MailMessage message(int n) const override;
    MailResult saveAttachment(int n, int attachment, const QString& folder, QString* savedPath) override;
    MailResult deleteMessage(int n) override;
    MailResult sendMessage(const OutgoingMessage& message) override;

    // The password given at the last successful sign-on of this account in this run (never
    // written anywhere); empty when none.
    static QString rememberedPassword(const MailAccount& account);
    static void forgetPassword(const MailAccount& account);

private:
    struct Stored
    {
        QByteArray raw;
        MailMessage fields;
    };
    QByteArray receiveUrl(const QByteArray& path = {}) const;
    QByteArray sendUrl() const;
    CurlTransfer::Request receiveRequest(const QByteArray& path = {}, const QByteArray& command = {}) const;
    MailResult receiveFailure(const QString& what) const;
    MailResult receiveFailure(const QString& what, const QString& error) const;
    MailResult ensureSignedOn();
    MailResult fetchImap(bool unreadOnly);
    MailResult fetchPop3(bool unreadOnly);
    MailResult deleteImap(const QString& id);
    MailResult deletePop3(const QString& id);
    MailResult selectInbox(qint64* exists);
    bool pop3Uidls(QList<QPair<int, QString>>* list);

    MailAccount account_;
    CurlTransfer transfer_;   // SMTP, POP3
    ImapConnection imap_;     // IMAP: libcurl signs on, the service speaks the commands
    QString password_;
    bool signedOn_ = false;
    QHash<QString, Stored> cache_;   // by id: messages already downloaded in this session
    QList<QString> list_;            // ids of the last fetch, in mailbox order
    QSet<QString> pop3Seen_;         // POP3 has no read flag: ids fetched before in this run
};
