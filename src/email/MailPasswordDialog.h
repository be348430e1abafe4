#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QDialogButtonBox;

// Asks for the mail account's password at sign-on. The password goes to the mail
// service, which holds it in memory for the run; no file of ours ever holds it. With
// "Remember password" ticked the window keeps it in the desktop's keyring once the
// server has taken it (MailKeyring.h).
class MailPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // `problem`: why the password is asked again (the server refused the last one); empty at
    // the first asking. `keyringProblem`: why no keyring can keep the password; the box
    // "Remember password" is then off, and says why when pointed at.
    MailPasswordDialog(const QString& userName, const QString& server, const QString& problem = {},
                       const QString& keyringProblem = {}, QWidget* parent = nullptr);

    QString password() const;
    bool rememberPassword() const;

    // Shows the dialog; true with *password (and *remember when given) set when the user
    // confirmed.
    static bool ask(QWidget* parent, const QString& userName, const QString& server, QString* password,
                    const QString& problem = {}, const QString& keyringProblem = {}, bool* remember = nullptr);

private:
    QLabel* MailPasswordProblem = nullptr;
    QLabel* MailPasswordLabel = nullptr;
    QLineEdit* MailPassword = nullptr;
    QCheckBox* RememberPassword = nullptr;
    QDialogButtonBox* MailPasswordButtons = nullptr;
};
