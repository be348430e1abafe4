/*
 * Carries out the whole-file database commands: setting the password, backing up and restoring.
 * Each command works in the same order. It asks the questions and passwords first, then closes the
 * record windows through closeRecordWindows. Only after that does it replace the file. Finally,
 * useReplacedFile puts the new file's password into the globals and fills the trees again. The
 * start-up restore of a damaged file follows the same steps but leaves the refill to
 * offerRestoreOfDamagedAfterStartUp.
 */
#include "DatabaseCommands.h"

#include "HeldTables.h"
#include "MainWindowServices.h"
#include "TDBLogin1.h"
#include "TSetPassword1.h"
#include "app/TGlobals.h"
#include "data/ConnectionStrings.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFile.h"
#include "data/DbError.h"
#include "data/SqlConnection.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiArea>
#include <QMessageBox>

namespace DatabaseCommands {

namespace {

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("DatabaseMessage"));
    box.exec();
}

// After the file was replaced: the password the program holds is the new
// file's, and the trees show what it holds.
void useReplacedFile(const QString& password)
{
    TGlobals& g = Globals();
    // The connection string is rebuilt from the new password. An empty password leaves it empty
    // rather than building one.
    g.DbPassword = password;
    g.ConnectionString = password.isEmpty()
        ? QString()
        : LoginConnectionString(password, g.DbUserId, g.DatabasePath, g.AppDir);
    if (MainWindowServices* main = MainServices()) {
        // The trees and their items are filled in this order. A database error shows as a warning
        // instead of leaving the command half done.
        try {
            main->FillAddressBookTree();
            main->FillAddressItems();
            main->FillScheduleTree();
            main->FillScheduleItems();
            main->FillNoteTree();
        } catch (const DbError& e) {
            tell(main->mainWidget(), QMessageBox::Warning, QStringLiteral("Quillery"), e.message());
        }
    }
}

// The password of an encrypted file, asked when the program holds none that
// opens it. Empty for a plain file; false when the user cancelled.
bool passwordFor(QWidget* parent, const QString& path, const QString& title, QString* password)
{
    // A plain file needs no password, so the caller gets an empty one and no dialog appears.
    if (sqlcipher::isPlaintextDatabase(path)) {
        password->clear();
        return true;
    }
    bool wrong = false;
    // The password the program already holds is tried first, so the usual case asks the user
    // nothing.
    if (!Globals().DbPassword.isEmpty()) {
        checkFileOpens(path, Globals().DbPassword, &wrong);
        if (!wrong) {
            *password = Globals().DbPassword;
            return true;
        }
    }
    QString prompt = QStringLiteral("The file \"%1\" is protected by a password. Password:")
                         .arg(QFileInfo(path).fileName());
    // The dialog repeats until a password opens the file or the user cancels. After the first
    // wrong try, the prompt tells the user the password was not right.
    for (;;) {
        bool ok = false;
        QInputDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("FilePasswordDialog"));
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextEchoMode(QLineEdit::Password);
        ok = dialog.exec() == QDialog::Accepted;
        if (!ok)
            return false;
        checkFileOpens(path, dialog.textValue(), &wrong);
        if (!wrong) {
            *password = dialog.textValue();
            return true;
        }
        prompt = QStringLiteral("The password is not right. Password of \"%1\":").arg(QFileInfo(path).fileName());
    }
}

} // namespace

bool closeRecordWindows(QWidget* main, const QString& path)
{
    // Record sub-windows close first. Then every visible, non-modal top-level window except the
    // main one closes, which leaves the dialog that called this open.
    if (MainWindowServices* services = MainServices())
        services->MDIArea()->closeAllSubWindows();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != main && w->isVisible() && !w->isModal())
            w->close();
    }
    // A hidden window may still hold its table: the user cannot close it.
    HeldTables::releaseAll();
    // A window can refuse to close, so the sub-window list is checked again after the attempt.
    if (MainWindowServices* services = MainServices(); services && !services->MDIArea()->subWindowList().isEmpty()) {
        tell(main, QMessageBox::Information, QStringLiteral("Quillery"),
             QStringLiteral("Close every window that shows records, then try again."));
        return false;
    }
    // Even with no windows left, any open connection to the file blocks its replacement.
    if (SqlConnection::openCount(path) > 0) {
        tell(main, QMessageBox::Information, QStringLiteral("Quillery"),
             QStringLiteral("The database file is still open in a window. Close every window "
                            "that shows records, then try again."));
        return false;
    }
    return true;
}

void SetDatabasePassword(QWidget* main)
{
    const QString path = Globals().DatabasePath;
    // The windows close before the dialog opens because setting the password replaces the file.
    if (!closeRecordWindows(main, path))
        return;
    TSetPassword1 dialog(path, main);
    if (dialog.exec() == QDialog::Accepted)
        useReplacedFile(dialog.newPassword());
}

void BackUpDatabase(QWidget* main)
{
    const QString path = Globals().DatabasePath;
    QString password;
    // The password is asked before the save dialog, so a cancel here stops the command before any
    // file is chosen.
    if (!passwordFor(main, path, QStringLiteral("Back Up Database"), &password))
        return;
    QFileDialog dialog(main, QStringLiteral("Back Up Database"), QDir::homePath());
    dialog.setObjectName(QStringLiteral("BackupFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Quillery databases (*.Mdb *.mdb)"));
    dialog.setDefaultSuffix(QStringLiteral("Mdb"));
    // The suggested name carries today's date in ISO form.
    dialog.selectFile(QStringLiteral("Quillery-%1.Mdb").arg(QDate::currentDate().toString(Qt::ISODate)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString target = dialog.selectedFiles().constFirst();
    // Paths are compared in absolute form, so a relative or differently written path to the
    // database file itself is still refused.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) {
        tell(main, QMessageBox::Warning, QStringLiteral("Back Up Database"),
             QStringLiteral("Choose another file: a backup cannot replace the database file itself."));
        return;
    }
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored before any message, so the message box does not show it.
    const bool copied = backup::copyDatabase(path, password, target, &error);
    QApplication::restoreOverrideCursor();
    tell(main, copied ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("Back Up Database"),
         copied ? QStringLiteral("The database was copied to \"%1\".").arg(QDir::toNativeSeparators(target))
                : error);
}

void RestoreDatabase(QWidget* main)
{
    const QString path = Globals().DatabasePath;
    QFileDialog dialog(main, QStringLiteral("Restore Database"), backup::backupFolder(path));
    dialog.setObjectName(QStringLiteral("RestoreFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Quillery databases (*.Mdb *.mdb)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    // Choosing the database file itself ends the command without a message.
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return;

    QMessageBox question(QMessageBox::Question, QStringLiteral("Restore Database"),
                         QStringLiteral("Do You want to replace the database file with the backup "
                                        "\"%1\"? The open windows are closed first, and the file "
                                        "replaced is kept in \"%2\".")
                             .arg(QDir::toNativeSeparators(chosen),
                                  QDir::toNativeSeparators(backup::backupFolder(path))),
                         QMessageBox::Yes | QMessageBox::No, main);
    question.setObjectName(QStringLiteral("RestoreQuestion"));
    // "No" is the default button, so pressing Enter does not replace the file.
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    QString backupPassword;
    // The backup's password is asked before any window closes. Cancelling here leaves the user's
    // windows as they were.
    if (!passwordFor(main, chosen, QStringLiteral("Restore Database"), &backupPassword))
        return;
    if (!closeRecordWindows(main, path))
        return;

    QString keptAs;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both passwords are passed: the backup's to read it, and the current one for the file it
    // replaces.
    const bool restored =
        backup::restoreDatabase(chosen, backupPassword, path, Globals().DbPassword, &keptAs, &error);
    QApplication::restoreOverrideCursor();
    if (!restored) {
        tell(main, QMessageBox::Warning, QStringLiteral("Restore Database"), error);
        return;
    }
    // From now on the program holds the backup's password, since that file is now the database.
    useReplacedFile(backupPassword);
    tell(main, QMessageBox::Information, QStringLiteral("Restore Database"),
         keptAs.isEmpty() ? QStringLiteral("The backup was restored.")
                          : QStringLiteral("The backup was restored. The file it replaced is kept as \"%1\".")
                                .arg(QDir::toNativeSeparators(keptAs)));
}

void askPasswordUntilRight(TDBLogin1* dialog, const QString& path, QWidget* parent)
{
    TGlobals& g = Globals();
    for (;;) {
        // Closing the dialog by its frame or with Escape counts as Cancel,
        // so it cannot come back forever.
        if (dialog->exec() != QDialog::Accepted)
            g.DialogCancelled = true;
        // The flag is tested separately, so a cancel reported through the globals also ends the
        // loop even when exec() returned Accepted.
        if (g.DialogCancelled)
            return;
        bool wrong = false;
        checkFileOpens(path, g.DbPassword, &wrong);
        if (!wrong)
            return;
        // A wrong password is cleared from the globals before the next attempt.
        g.DbPassword.clear();
        tell(parent, QMessageBox::Warning, QStringLiteral("Login to Database File"),
             QStringLiteral("The password is not right. Type it again, or press Cancel."));
    }
}

bool offerRestoreOfDamaged(QWidget* main, const QString& path, const QString& message)
{
    const QStringList backups = backup::automaticBackups(path);
    // Without an automatic backup there is nothing to offer, so false comes back without a
    // question.
    if (backups.isEmpty())
        return false;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Quillery"),
                         message + QStringLiteral("\n\nDo You want to restore the newest backup, \"%1\"? "
                                                  "The damaged file is kept in \"%2\".")
                                       .arg(QFileInfo(backups.constFirst()).fileName(),
                                            QDir::toNativeSeparators(backup::backupFolder(path))),
                         QMessageBox::Yes | QMessageBox::No, main);
    question.setObjectName(QStringLiteral("RestoreQuestion"));
    if (question.exec() != QMessageBox::Yes)
        return false;
    QString password;
    // The first backup listed, which the question names as the newest, is the one checked and
    // restored.
    if (!passwordFor(main, backups.constFirst(), QStringLiteral("Restore Database"), &password))
        return false;
    QString keptAs;
    QString error;
    // An empty current password is passed for the damaged file being replaced.
    if (!backup::restoreDatabase(backups.constFirst(), password, path, QString(), &keptAs, &error)) {
        tell(main, QMessageBox::Warning, QStringLiteral("Restore Database"), error);
        return false;
    }
    // Only the password is stored here. The connection string and trees are left to the caller, as
    // the after-start-up variant shows.
    Globals().DbPassword = password;
    return true;
}

bool offerRestoreOfDamagedAfterStartUp(QWidget* main, const QString& path, const QString& message)
{
    if (!offerRestoreOfDamaged(main, path, message))
        return false;
    // Once the window is up, the restored file's password also rebuilds the connection string and
    // refills the trees.
    useReplacedFile(Globals().DbPassword);
    return true;
}

} // namespace DatabaseCommands
