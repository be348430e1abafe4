#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Copies of the database file: one the user asks for, the automatic copy of
// each day, and putting a copy back in the file's place.
namespace backup {

// Writes a consistent copy of the file at `path` (opened with `password`)
// to `target`, through the engine's online backup, so rows being written
// meanwhile never leave a half copy. The copy keeps the file's password. It
// is written under a temporary name and renamed when complete; an existing
// `target` is replaced. False with a message on failure.
bool copyDatabase(const QString& path, const QString& password, const QString& target, QString* error);

// The folder "Backups" beside the database file, where the automatic copies
// and the files replaced by a restore are kept.
QString backupFolder(const QString& path);

// The automatic copies, newest first.
QStringList automaticBackups(const QString& path);

// Today's automatic copy, "Backups/Quillery-<date>.Mdb", and whether it is
// still to be taken.
QString dailyBackupFile(const QString& path, const QDate& day);
bool dailyBackupDue(const QString& path, const QDate& today);

// The first start of a day copies the file to "Backups/Quillery-<date>.Mdb"
// and keeps only the newest `keep` such copies. Returns the new copy's path,
// or an empty string when today's copy already exists or the copy failed
// (`error` then says why).
QString takeDailyBackup(const QString& path, const QString& password, const QDate& today, int keep,
                        QString* error);

// Puts `backupFile` in place of the database file at `path`. The backup is
// checked first: it must open with `backupPassword` and hold every table.
// The replaced file is kept in the backup folder as
// "Quillery-replaced-<date and time>.Mdb", returned in `keptAs`. No
// connection may hold the file. False with a message on failure, and the
// file is then as it was.
bool restoreDatabase(const QString& backupFile, const QString& backupPassword, const QString& path,
                     const QString& currentPassword, QString* keptAs, QString* error);

} // namespace backup
