#pragma once

#include <QString>

class QWidget;
class TDBLogin1;

// The commands that act on the database file as a whole: its password,
// backups and restoring one. They replace the file, so first they close
// every window that shows records (each closes its own cursors); the trees
// are filled again afterwards.
namespace DatabaseCommands {

// "Set Database Password..."
void SetDatabasePassword(QWidget* main);
// "Back Up Database...": a copy of the file to a file the user chooses.
void BackUpDatabase(QWidget* main);
// "Restore Database...": a backup the user chooses replaces the file after
// a question; the replaced file is kept in the backup folder.
void RestoreDatabase(QWidget* main);

// Shows the password dialog until the password opens the file at `path` or
// the user cancels; a wrong one is said to be wrong. Leaves the typed
// password in TGlobals::DbPassword; sets DialogCancelled on cancel.
void askPasswordUntilRight(TDBLogin1* dialog, const QString& path, QWidget* parent);

// At start-up, for a damaged file: offers the newest automatic backup.
// True when the user took it and it was put in place.
bool offerRestoreOfDamaged(QWidget* main, const QString& path, const QString& message);
// The same once the window is up (the pages read after it painted): when
// the backup is taken, the trees show it.
bool offerRestoreOfDamagedAfterStartUp(QWidget* main, const QString& path, const QString& message);

// Closes every window except `main` and its dialogs; false (after saying so)
// when one stays open or a connection still holds `path`.
bool closeRecordWindows(QWidget* main, const QString& path);

} // namespace DatabaseCommands
