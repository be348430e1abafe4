/*
 * Builds the modal prompt for the mail password, with an optional line saying why it is asked
 * again and a "Remember password" box. The box is disabled when a keyring problem is given. ask()
 * runs the dialog and copies its answers out.
 */
#include "MailPasswordDialog.h"

#include "app/TGlobals.h"
#include "mainwin/WindowStyle.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MailPasswordDialog::MailPasswordDialog(const QString& userName, const QString& server, const QString& problem,
                                       const QString& keyringProblem, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MailPasswordDialog"));
    setWindowTitle(tr("Sign On to Mail"));
    setModal(true);

    auto* intro = new QLabel(this);
    intro->setObjectName(QStringLiteral("MailPasswordIntro"));
    // Plain text, so a user name, server or server message holding '<' is shown as typed and never
    // read as markup.
    intro->setTextFormat(Qt::PlainText);
    intro->setText(tr("Password of %1 at %2.").arg(userName, server));
    intro->setWordWrap(true);

    MailPasswordProblem = new QLabel(this);
    MailPasswordProblem->setObjectName(QStringLiteral("MailPasswordProblem"));
    MailPasswordProblem->setTextFormat(Qt::PlainText);
    MailPasswordProblem->setWordWrap(true);
    MailPasswordProblem->setText(problem);
    // Hidden at the first asking, when problem is empty.
    MailPasswordProblem->setVisible(!problem.isEmpty());

    MailPassword = new QLineEdit(this);
    MailPassword->setObjectName(QStringLiteral("MailPassword"));
    MailPassword->setEchoMode(QLineEdit::Password);
    MailPassword->setAccessibleName(tr("Mail password"));
    MailPassword->setMinimumWidth(200);
    MailPasswordLabel = new QLabel(tr("Password:"), this);
    MailPasswordLabel->setObjectName(QStringLiteral("MailPasswordLabel"));
    // The buddy ties the label to the field, so the label's shortcut and accessibility point at
    // the password field.
    MailPasswordLabel->setBuddy(MailPassword);

    RememberPassword = new QCheckBox(tr("Remember password"), this);
    RememberPassword->setObjectName(QStringLiteral("RememberPassword"));
    // A non-empty keyringProblem disables the box and its tooltip gives the reason;
    // rememberPassword() then answers false.
    if (keyringProblem.isEmpty()) {
        RememberPassword->setToolTip(tr("Keeps the password in the desktop's keyring, so that it is not asked again."));
    } else {
        RememberPassword->setEnabled(false);
        RememberPassword->setToolTip(tr("No keyring to keep it in: %1").arg(keyringProblem));
    }

    auto* note = new QLabel(tr("It is kept in memory until the program ends, never in a file of this program."),
                            this);
    note->setObjectName(QStringLiteral("MailPasswordNote"));
    note->setWordWrap(true);

    MailPasswordButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    MailPasswordButtons->setObjectName(QStringLiteral("MailPasswordButtons"));
    MailPasswordButtons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    MailPasswordButtons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(MailPasswordButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(MailPasswordButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(MailPasswordLabel, MailPassword);
    form->addRow(QString(), RememberPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(MailPasswordProblem);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(MailPasswordButtons);
    // Lets the dialog grow to fit the word-wrapped labels.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    WindowStyle::applySelectionColors(this, Globals());
    // Focus goes to the field last, after every widget exists, so typing starts in the password.
    MailPassword->setFocus();
}

QString MailPasswordDialog::password() const
{
    return MailPassword->text();
}

bool MailPasswordDialog::rememberPassword() const
{
    // Checks isEnabled as well, so a box that was ticked and then disabled never asks for the
    // keyring.
    return RememberPassword->isEnabled() && RememberPassword->isChecked();
}

// Cancel or close returns false and leaves *password and *remember untouched. password must not be
// null; remember may be.
bool MailPasswordDialog::ask(QWidget* parent, const QString& userName, const QString& server, QString* password,
                             const QString& problem, const QString& keyringProblem, bool* remember)
{
    MailPasswordDialog dialog(userName, server, problem, keyringProblem, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *password = dialog.password();
    if (remember)
        *remember = dialog.rememberPassword();
    return true;
}
