#pragma once

// The mail service while no mail account is set up: a Maildir ("Mail" in the data
// folder, with cur, new and tmp) to receive from, and sent messages kept as files in
// its "Sent" folder. Anything that drops a message file into Mail/new (another mail
// program, a copy by hand) shows up at the next fetch.

#include "MailService.h"

#include <QByteArray>
#include <QList>

class LocalMailService : public MailService
{
public:
    explicit LocalMailService(const QString& mailFolder);

    QString describe() const override;
    bool isLocal() const override { return true; }
    bool needsPassword() const override { return false; }

    MailResult signOn(const QString& password) override;
    void signOff() override { signedOn_ = false; }
    bool isSignedOn() const override { return signedOn_; }

    MailResult fetch(bool unreadOnly) override;
    int messageCount() const override { return int(entries_.size()); }
    MailMessage message(int n) const override;
    MailResult saveAttachment(int n, int attachment, const QString& folder, QString* savedPath) override;
    MailResult deleteMessage(int n) override;
    MailResult sendMessage(const OutgoingMessage& message) override;

    QString folder() const { return folder_; }

private:
    struct Entry
    {
        QString path;
        MailMessage fields;
    };
    MailResult makeFolders() const;

    QString folder_;
    bool signedOn_ = false;
    QList<Entry> entries_;
};
