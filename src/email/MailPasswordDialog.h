#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QDialogButtonBox;

// Asks for the mail account's password at sign-on. The password goes to the mail
// service, which holds it in memory for the run; nothing writes it anywhere.
class MailPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // `problem`: why the password is asked again (the server refused the last one); empty at
    // the first asking.
    MailPasswordDialog(const QString& userName, const QString& server, const QString& problem = {},
                       QWidget* parent = nullptr);

    QString password() const;

    // Shows the dialog; true with *password set when the user confirmed.
    static bool ask(QWidget* parent, const QString& userName, const QString& server, QString* password,
                    const QString& problem = {});

private:
    QLabel* MailPasswordProblem = nullptr;
    QLabel* MailPasswordLabel = nullptr;
    QLineEdit* MailPassword = nullptr;
    QDialogButtonBox* MailPasswordButtons = nullptr;
};
