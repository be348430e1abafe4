/*
 * Makes, rotates and restores copies of the database file. copyDatabase builds a copy through
 * SQLite's online backup under a ".part" name, checks that it opens, syncs it and only then
 * renames it onto the target. The daily helpers name copies by ISO date in a Backups folder beside
 * the database and keep only the newest ones. restoreDatabase refuses while the file is open,
 * checks the backup, stages a synced copy, keeps the current file aside under a second name, and
 * swaps the staged copy in, with fault points marking each stage.
 */
#include "DatabaseBackup.h"

#include "DatabaseFile.h"
#include "DbError.h"
#include "FileSteps.h"
#include "SqlConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <unistd.h>

namespace backup {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Daily copies are named "Quillery-" plus the ISO date plus ".Mdb".
const QString dailyPrefix = QStringLiteral("Quillery-");
const QString dailySuffix = QStringLiteral(".Mdb");

} // namespace

bool copyDatabase(const QString& path, const QString& password, const QString& target, QString* error)
{
    const QString building = target + QStringLiteral(".part");
    // A ".part" file left by an earlier failed attempt, with its companion files, is cleared
    // first.
    filesteps::removeWithCompanions(building);
    try {
        SqlConnection source(path, password);
        source.query(QStringLiteral("SELECT count(*) FROM sqlite_master")); // the key must fit
        {
            // The engine copies pages as they are, so an encrypted copy needs
            // the source's page size (files of the sqlcipher tool have 1 KiB).
            SqlConnection copy(building, password, true, source.cipherPageSize());
            sqlite3_backup* job = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
            if (!job)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(copy.handle())));
            // A page count of -1 copies every page in a single step.
            const int stepped = sqlite3_backup_step(job, -1);
            const int finished = sqlite3_backup_finish(job);
            if (stepped != SQLITE_DONE || finished != SQLITE_OK)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(copy.handle())));
            // Reading the copy's schema confirms that it opens with the same password.
            copy.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        }
        if (!filesteps::syncPath(building))
            throw DbError(QStringLiteral("it could not be written to the disk"));
        QFile::remove(target);
        if (!filesteps::replaceFile(building, target))
            throw DbError(QStringLiteral("it could not be renamed"));
        return true;
    } catch (const DbError& e) {
        filesteps::removeWithCompanions(building);
        if (error)
            *error = QStringLiteral("The backup \"%1\" could not be written: %2").arg(native(target), e.message());
        return false;
    }
}

QString backupFolder(const QString& path)
{
    return QFileInfo(path).absolutePath() + QStringLiteral("/Backups");
}

QStringList automaticBackups(const QString& path)
{
    // Every digit of the date matches one "?", and since ISO dates sort by name, the reversed
    // listing puts the newest copy first.
    QStringList names = QDir(backupFolder(path))
                            .entryList({dailyPrefix + QStringLiteral("\?\?\?\?-\?\?-\?\?") + dailySuffix},
                                       QDir::Files, QDir::Name | QDir::Reversed);
    for (QString& name : names)
        name = backupFolder(path) + QLatin1Char('/') + name;
    return names;
}

QString dailyBackupFile(const QString& path, const QDate& day)
{
    return backupFolder(path) + QLatin1Char('/') + dailyPrefix + day.toString(Qt::ISODate) + dailySuffix;
}

bool dailyBackupDue(const QString& path, const QDate& today)
{
    return !QFileInfo::exists(dailyBackupFile(path, today));
}

QString takeDailyBackup(const QString& path, const QString& password, const QDate& today, int keep,
                        QString* error)
{
    const QString folder = backupFolder(path);
    const QString target = dailyBackupFile(path, today);
    // An empty result means either that today's copy already exists or that the copy failed; only
    // failure sets error.
    if (QFileInfo::exists(target))
        return {};
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" could not be made.").arg(native(folder));
        return {};
    }
    if (!copyDatabase(path, password, target, error))
        return {};
    const QStringList all = automaticBackups(path);
    // Runs only after a successful copy, so today's file counts: with keep 7 and 9 files, the two
    // oldest are removed.
    for (qsizetype i = keep; i < all.size(); ++i)
        QFile::remove(all[i]);
    return target;
}

bool restoreDatabase(const QString& backupFile, const QString& backupPassword, const QString& path,
                     const QString& currentPassword, QString* keptAs, QString* error)
{
    const QString incoming = leftovers::restoring(path);
    try {
        if (SqlConnection::openCount(path) > 0)
            throw DbError(QStringLiteral("The database file is still open in a window. Close every "
                                         "window that shows records, then try again."));
        bool wrongPassword = false;
        // A wrong password gets its own message rather than the file check's problem text.
        QString problem = checkWholeFile(backupFile, backupPassword, &wrongPassword);
        if (wrongPassword)
            throw DbError(QStringLiteral("The backup \"%1\" does not open with this password.").arg(native(backupFile)));
        // Tables are checked only when the whole-file check found nothing.
        if (problem.isEmpty())
            problem = checkTables(backupFile, backupPassword);
        if (!problem.isEmpty())
            throw DbError(problem);

        filesteps::removeWithCompanions(incoming);
        // The staged copy is written and synced before the current file is touched.
        if (!QFile::copy(backupFile, incoming) || !filesteps::syncPath(incoming))
            throw DbError(QStringLiteral("The copy \"%1\" could not be written.").arg(native(incoming)));
        filesteps::faultPoint("restore:copied");

        // Write the current file's log back into it, so the file kept aside
        // is whole and no log of it stays behind for the restored file.
        if (QFileInfo::exists(path)) {
            try {
                SqlConnection current(path, currentPassword);
                current.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            } catch (const DbError&) {
                // A damaged file is kept aside as it is.
            }
            const QString folder = backupFolder(path);
            QDir().mkpath(folder);
            const QString aside = folder + QStringLiteral("/Quillery-replaced-")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + dailySuffix;
            // A second name for the same file: the file is never missing.
            if (::link(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0
                && !QFile::copy(path, aside))
                throw DbError(QStringLiteral("The current file could not be kept as \"%1\".").arg(native(aside)));
            filesteps::syncPath(folder);
            if (keptAs)
                *keptAs = aside;
            filesteps::faultPoint("restore:kept");
            // The log is copied beside the kept file, in case the checkpoint failed, then both log
            // files are removed so the restored file does not pick them up.
            if (QFileInfo::exists(path + QStringLiteral("-wal")))
                QFile::copy(path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
            QFile::remove(path + QStringLiteral("-wal"));
            QFile::remove(path + QStringLiteral("-shm"));
        }
        if (!filesteps::replaceFile(incoming, path))
            throw DbError(QStringLiteral("The file \"%1\" could not be replaced.").arg(native(path)));
        filesteps::faultPoint("restore:replaced");
        sqlcipher::forgetDerivedKeys();
        return true;
    } catch (const DbError& e) {
        // Only the staged copy is removed; a file already kept aside stays, and keptAs may already
        // name it.
        filesteps::removeWithCompanions(incoming);
        if (error)
            *error = e.message();
        return false;
    }
}

} // namespace backup
