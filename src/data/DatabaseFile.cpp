/*
 * Decides, before any window opens, what state the database file beside the program is in, and
 * either builds it or checks it. prepareDatabaseFile first runs cleanUpLeftovers, then either
 * creates a missing file through createDatabaseFile or runs checks from cheapest to dearest: the
 * file's type, permissions, size, header, pages and tables. The check helpers each open and close
 * their own SqlConnection, so no connection outlives the call. Each failure ends as one sentence
 * naming the file with native separators.
 */
#include "DatabaseFile.h"

#include "DbError.h"
#include "FileSteps.h"
#include "Schema.h"
#include "SqlConnection.h"
#include "app/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Picks "table" or "tables" by count and quotes each name: missing {"A", "B"} gives "it has no
// tables "A", "B"."
QString missingTablesMessage(const QString& path, const QStringList& missing)
{
    return QStringLiteral("The file \"%1\" is not a Quillery database: it has no %2 %3.")
        .arg(native(path), missing.size() == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
             QLatin1Char('"') + missing.join(QStringLiteral("\", \"")) + QLatin1Char('"'));
}

QString damagedMessage(const QString& path, const QString& detail)
{
    return QStringLiteral("The database file \"%1\" is damaged (%2). A backup of it can be restored.")
        .arg(native(path), detail);
}

// The file is tested before its folder, so a read-only file reports itself even when the folder is
// read-only too. Empty when both can be written. The folder matters because the engine's companion
// files are made beside the file.
QString readOnlyNotice(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!filesteps::isWritable(path))
        return QStringLiteral("The database file \"%1\" is read-only: its records are shown, "
                              "but changes cannot be saved.")
            .arg(native(path));
    if (!filesteps::isWritable(folder))
        return QStringLiteral("The folder \"%1\" is not writable: the records of \"%2\" are shown, "
                              "but changes cannot be saved.")
            .arg(native(folder), QFileInfo(path).fileName());
    return {};
}

// A companion file an older read-only run made with the file's read-only
// permissions refuses every later writable start.
void repairCompanion(const QString& path, const char* suffix)
{
    const QString companion = path + QLatin1String(suffix);
    if (!QFileInfo::exists(companion) || filesteps::isWritable(companion))
        return;
    // Giving the companion the database file's own permissions is tried first; if that makes it
    // writable, it is kept.
    QFile::setPermissions(companion, QFile::permissions(path));
    // Removal happens only when the companion is still unwritable and the log is empty, so no
    // unsaved rows are lost.
    if (!filesteps::isWritable(companion) && QFileInfo(path + QStringLiteral("-wal")).size() == 0)
        QFile::remove(companion); // holds nothing a later start needs
}

} // namespace

namespace leftovers {
QString creating(const QString& path) { return path + QStringLiteral(".creating"); }
QString converting(const QString& path) { return path + QStringLiteral(".converting"); }
QString beforePassword(const QString& path) { return path + QStringLiteral(".before-password"); }
QString restoring(const QString& path) { return path + QStringLiteral(".restoring"); }
} // namespace leftovers

// Runs before any connection opens the file, so nothing removed here can be in use by this
// process.
void cleanUpLeftovers(const QString& path)
{
    filesteps::removeWithCompanions(leftovers::creating(path));
    filesteps::removeWithCompanions(leftovers::converting(path));
    filesteps::removeWithCompanions(leftovers::restoring(path));
    // The copy an earlier version of the program made while changing the
    // password: a whole plaintext copy when it was stopped.
    filesteps::removeWithCompanions(path + QStringLiteral(".rekey"));

    // The file is replaced in one rename, so it is always whole; the copy
    // taken before a password change is needed only if the file is gone.
    const QString before = leftovers::beforePassword(path);
    // The copy is put back by rename only when the file itself is missing; otherwise the copy is
    // just deleted.
    if (QFileInfo::exists(before)) {
        if (QFileInfo::exists(path))
            QFile::remove(before);
        else
            filesteps::replaceFile(before, path);
    }

    // Only a start that can write the file and its folder needs writable companions, and only then
    // may their permissions be changed.
    if (QFileInfo(path).isFile() && filesteps::isWritable(path)
        && filesteps::isWritable(QFileInfo(path).absolutePath())) {
        repairCompanion(path, "-wal");
        repairCompanion(path, "-shm");
    }
}

bool createDatabaseFile(const QString& path, QString* error)
{
    const QString building = leftovers::creating(path);
    // A half-built file left by an earlier attempt is removed so its tables are never reused.
    filesteps::removeWithCompanions(building);
    try {
        {
            // The empty password makes the new file a plain one.
            SqlConnection connection(building, QString(), true);
            schema::createTables(connection);
            filesteps::faultPoint("create:tables");
        } // closing writes the log back into the file and removes it
        filesteps::faultPoint("create:closed");
        // The contents go to the disk before the rename, so the name never points at a file whose
        // pages were not yet written.
        if (!filesteps::syncPath(building))
            throw DbError(QStringLiteral("it could not be written to the disk"));
        // The rename would replace whatever holds the name, so a file that appeared since the
        // caller's check is refused rather than overwritten.
        if (QFileInfo::exists(path))
            throw DbError(QStringLiteral("a file of that name appeared meanwhile"));
        if (!filesteps::replaceFile(building, path))
            throw DbError(QString::fromLocal8Bit(std::strerror(errno)));
        filesteps::faultPoint("create:renamed");
        return true;
    } catch (const DbError& e) {
        filesteps::removeWithCompanions(building);
        if (error)
            *error = QStringLiteral("The database file \"%1\" could not be created: %2")
                         .arg(native(path), e.message());
        return false;
    }
}

DatabaseFileStatus prepareDatabaseFile(const QString& appDir, bool readEveryPage)
{
    // The kind starts as Unusable, so every early return that sets only a message reports
    // Unusable.
    DatabaseFileStatus status;
    status.path = resolveFileName(appDir, QStringLiteral("Quillery.Mdb"));
    const QString& path = status.path;
    cleanUpLeftovers(path);

    const QFileInfo info(path);
    if (!info.exists()) {
        const QString folder = info.absolutePath();
        // A new file can only be made in a folder this process may write.
        if (!filesteps::isWritable(folder)) {
            status.message = QStringLiteral("The database file \"%1\" cannot be created: the folder "
                                            "\"%2\" is not writable.")
                                 .arg(native(path), native(folder));
            return status;
        }
        status.kind = createDatabaseFile(path, &status.message) ? DatabaseFileStatus::Created
                                                                : DatabaseFileStatus::Unusable;
        return status;
    }

    if (info.isDir()) {
        status.message = QStringLiteral("\"%1\" is a folder, not a database file.").arg(native(path));
        return status;
    }
    if (!info.isFile()) {
        status.message = QStringLiteral("\"%1\" is not a file.").arg(native(path));
        return status;
    }
    if (!filesteps::isReadable(path)) {
        status.message = QStringLiteral("There is no permission to read the database file \"%1\".")
                             .arg(native(path));
        return status;
    }
    const qint64 size = info.size();
    // An empty file is not treated as a database, even though the engine would open one.
    if (size == 0) {
        status.message = QStringLiteral("The file \"%1\" is empty: it is not a database.").arg(native(path));
        return status;
    }
    // The notice is worked out before the encryption test, so a Protected file carries it too.
    status.readOnlyNotice = readOnlyNotice(path);

    // Worked case for the size test: a 1000-byte file leaves 1000 % 512 = 488 and is rejected,
    // while an 8192-byte file passes as Protected.
    if (!sqlcipher::isPlaintextDatabase(path)) {
        // A database, encrypted or not, is a whole number of pages of at
        // least 512 bytes; anything else cannot be one, with or without a key.
        if (size % 512 != 0) {
            status.message = QStringLiteral("The file \"%1\" is not a database.").arg(native(path));
            return status;
        }
        status.kind = DatabaseFileStatus::Protected;
        return status;
    }

    // A plain file is read with an empty password. Any message here marks the file damaged, and
    // its kind stays Unusable.
    status.message = readEveryPage ? checkWholeFile(path, QString()) : checkFileOpens(path, QString());
    if (!status.message.isEmpty()) {
        status.damaged = true;
        return status;
    }
    status.pagesRead = readEveryPage;
    // Tables are checked only once the pages read back. A missing table makes the file Unusable
    // but not damaged.
    status.message = checkTables(path, QString());
    status.kind = status.message.isEmpty() ? DatabaseFileStatus::Ready : DatabaseFileStatus::Unusable;
    return status;
}

namespace {

// Counting sqlite_master forces the first page to be read. SQLITE_NOTADB on a file without a
// plaintext header means the key is wrong. The same code on a plain file is rethrown and reported
// as damage. Every other engine error also becomes a damaged message.
QString checkFile(const QString& path, const QString& password, bool* wrongPassword, bool everyPage)
{
    if (wrongPassword)
        *wrongPassword = false;
    try {
        SqlConnection connection(path, password);
        try {
            connection.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const DbError& e) {
            // Without the right key the first page does not decrypt.
            if (e.engineCode() == SQLITE_NOTADB && !sqlcipher::isPlaintextDatabase(path)) {
                if (wrongPassword)
                    *wrongPassword = true;
                return QStringLiteral("The password is not right.");
            }
            throw;
        }
        if (!everyPage)
            return {};
        const auto rows = connection.query(QStringLiteral("PRAGMA quick_check"));
        // quick_check returns one row reading "ok" when the file is whole. An empty result counts
        // as whole, and only the first problem row is quoted.
        if (rows.empty() || rows[0][0].toString() == QLatin1String("ok"))
            return {};
        return damagedMessage(path, rows[0][0].toString());
    } catch (const DbError& e) {
        return damagedMessage(path, e.message());
    }
}

} // namespace

QString checkWholeFile(const QString& path, const QString& password, bool* wrongPassword)
{
    return checkFile(path, password, wrongPassword, true);
}

QString checkFileOpens(const QString& path, const QString& password, bool* wrongPassword)
{
    return checkFile(path, password, wrongPassword, false);
}

// A file that cannot be opened here gets a "cannot be read" message, not a damaged one, and
// prepareDatabaseFile does not set damaged from this check.
QString checkTables(const QString& path, const QString& password)
{
    try {
        SqlConnection connection(path, password);
        const QStringList missing = schema::missingTables(connection);
        return missing.isEmpty() ? QString() : missingTablesMessage(path, missing);
    } catch (const DbError& e) {
        return QStringLiteral("The file \"%1\" cannot be read as a database: %2").arg(native(path), e.message());
    }
}
