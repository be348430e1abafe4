#pragma once

#include "MailAccount.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QSpinBox;

// The mail account part of the settings dialog's e-mail page: where mail is received
// from (IMAP or POP3) and sent with (SMTP), how the connections are secured, the user
// name. Left empty, mail stays in the local mail folder. The password is not here: it is
// asked at sign-on.
class MailAccountPage : public QWidget
{
    Q_OBJECT

public:
    explicit MailAccountPage(QWidget* parent = nullptr);

    void setAccount(const MailAccount& account);
    MailAccount account() const;

    // Reads the account file of `appDir` into the page, or writes the page into it.
    void load(const QString& appDir);
    bool save(const QString& appDir, QString* error) const;

private:
    void ReceiveProtocolChange();
    void ReceiveSecurityChange();
    void SendSecurityChange();

    QComboBox* ReceiveProtocol = nullptr;
    QLineEdit* ReceiveServer = nullptr;
    QSpinBox* ReceivePort = nullptr;
    QComboBox* ReceiveSecurity = nullptr;
    QLineEdit* SendServer = nullptr;
    QSpinBox* SendPort = nullptr;
    QComboBox* SendSecurity = nullptr;
    QLineEdit* MailUserName = nullptr;
    QLineEdit* MailCAFile = nullptr;
    MailAccount loaded_; // keeps what the page does not show (the time-out)
};
