/*
 * Builds the password dialog and changes the database file's password when OK is pressed. The
 * constructor checks once whether the file is plain or encrypted, and that choice sets the texts
 * and whether the current-password row appears. OKBtnClick checks the entries, then calls
 * changeDatabasePassword while reporting progress in the main window's status bar. It keeps the
 * result in newPassword_ and accepts only after a change succeeded; every refusal goes through
 * tellAndFocus and leaves the dialog open.
 */
#include "TSetPassword1.h"

#include "BusyCursor.h"
#include "MainWindowServices.h"
#include "WindowStyle.h"
#include "app/TGlobals.h"
#include "data/DatabasePassword.h"
#include "data/SqlConnection.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* passwordEntry(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    entry->setEchoMode(QLineEdit::Password);
    entry->setAccessibleName(accessibleName);
    // Wide enough for about 24 average characters, so a long password still shows most of its
    // dots.
    entry->setMinimumWidth(entry->fontMetrics().averageCharWidth() * 24);
    return entry;
}

QLabel* buddyLabel(QWidget* parent, const char* name, const QString& text, QLineEdit* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

TSetPassword1::TSetPassword1(const QString& databasePath, QWidget* parent)
    : QDialog(parent), databasePath_(databasePath)
{
    setObjectName(QStringLiteral("TSetPassword1"));
    setWindowTitle(QStringLiteral("Set Database Password"));
    setModal(true);
    // Read only here: the texts, the rows and every check in OKBtnClick follow the file's state
    // when the dialog was made.
    protected_ = !sqlcipher::isPlaintextDatabase(databasePath_);

    IntroLabel = new QLabel(this);
    IntroLabel->setObjectName(QStringLiteral("IntroLabel"));
    IntroLabel->setWordWrap(true);
    IntroLabel->setText(protected_
                            ? QStringLiteral("The database file is protected by a password. Type it, "
                                             "then the new password twice.")
                            : QStringLiteral("The database file has no password. With one, the whole "
                                             "file is encrypted and the password is asked at start-up."));

    CurrentEdit = passwordEntry(this, "CurrentEdit", QStringLiteral("Current password"));
    CurrentLabel = buddyLabel(this, "CurrentLabel", QStringLiteral("&Current password:"), CurrentEdit);
    NewEdit = passwordEntry(this, "NewEdit", QStringLiteral("New password"));
    NewLabel = buddyLabel(this, "NewLabel", QStringLiteral("&New password:"), NewEdit);
    ConfirmEdit = passwordEntry(this, "ConfirmEdit", QStringLiteral("New password again"));
    ConfirmLabel = buddyLabel(this, "ConfirmLabel", QStringLiteral("New password &again:"), ConfirmEdit);

    NoteLabel = new QLabel(this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    NoteLabel->setText(protected_ ? QStringLiteral("Leave both new entries empty to remove the password. "
                                                   "A password that is lost cannot be recovered.")
                                  : QStringLiteral("A password that is lost cannot be recovered."));

    auto* form = new QFormLayout;
    form->setObjectName(QStringLiteral("PasswordForm"));
    // The current-password widgets are children of the dialog even when unused; outside the form
    // they would show loosely at its corner, hence the hide.
    if (protected_)
        form->addRow(CurrentLabel, CurrentEdit);
    else {
        CurrentLabel->hide();
        CurrentEdit->hide();
    }
    form->addRow(NewLabel, NewEdit);
    form->addRow(ConfirmLabel, ConfirmEdit);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    OKBtn = Buttons->button(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = Buttons->button(QDialogButtonBox::Cancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(IntroLabel);
    column->addLayout(form);
    column->addWidget(NoteLabel);
    column->addWidget(Buttons);
    // The dialog can then never be made smaller than its wrapped texts and entries need.
    column->setSizeConstraint(QLayout::SetMinimumSize);

    // OK is not wired to accept: the dialog closes only from OKBtnClick, after the file was
    // actually changed.
    connect(OKBtn, &QPushButton::clicked, this, &TSetPassword1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetPassword1::showEvent(QShowEvent* event)
{
    WindowStyle::applySelectionColors(this, Globals());
    QDialog::showEvent(event);
    (protected_ ? CurrentEdit : NewEdit)->setFocus();
}

// Shows the warning modally, then selects the entry's text so that typing again replaces it.
// Callers write "return tellAndFocus(...)" to end OKBtnClick there.
void TSetPassword1::tellAndFocus(const QString& message, QLineEdit* entry)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("PasswordMessage"));
    box.exec();
    entry->selectAll();
    entry->setFocus();
}

void TSetPassword1::OKBtnClick()
{
    // An unprotected file has no current password, so an empty one is passed on.
    const QString current = protected_ ? CurrentEdit->text() : QString();
    const QString wanted = NewEdit->text();
    if (protected_ && current.isEmpty())
        return tellAndFocus(QStringLiteral("Type the current password first."), CurrentEdit);
    // Checked before emptiness: with current "x" and both new entries empty, every check passes
    // and the password is removed; an unprotected file with both empty stops at the next check.
    if (wanted != ConfirmEdit->text())
        return tellAndFocus(QStringLiteral("The two new passwords differ. Type the new password twice."),
                            NewEdit);
    if (!protected_ && wanted.isEmpty())
        return tellAndFocus(QStringLiteral("Type the new password twice."), NewEdit);

    QString error;
    bool changed = false;
    {
        // The whole file is written again: on a large one that takes a
        // while, so the status bar says which step it has reached.
        BusyCursor busy;
        MainWindowServices* main = MainServices();
        const QString job = wanted.isEmpty() ? QStringLiteral("Removing the password")
                            : protected_     ? QStringLiteral("Changing the password")
                                             : QStringLiteral("Setting the password");
        // The step callback takes main by value and job by reference; job lives until this block
        // ends, and a null main only silences the status bar.
        changed = changeDatabasePassword(databasePath_, current, wanted, &error, [main, &job](const QString& step) {
            if (main)
                main->showStatusMessage(job + QStringLiteral(": ") + step);
        });
        // Clears the last step text so it does not stay in the status bar after the work.
        if (main)
            main->showStatusMessage(QString());
    }
    if (!changed)
        return tellAndFocus(error, error.contains(QStringLiteral("current password")) ? CurrentEdit : NewEdit);

    // Set only on success; an empty value means the file now has no password.
    newPassword_ = wanted;
    QMessageBox done(QMessageBox::Information, windowTitle(),
                     wanted.isEmpty() ? QStringLiteral("The password was removed: the database file is no longer encrypted.")
                     : protected_     ? QStringLiteral("The password was changed.")
                                      : QStringLiteral("The database file is now protected by a password."),
                     QMessageBox::Ok, this);
    done.setObjectName(QStringLiteral("PasswordMessage"));
    done.exec();
    accept();
}
