#include "DatabasePassword.h"

#include "DatabaseFile.h"
#include "DbError.h"
#include "FileSteps.h"
#include "SqlConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString quoted(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Copies the whole database into `copyPath`, keyed with `newPassword` (empty:
// a plaintext file). A rekey cannot turn a plaintext file into an encrypted
// one or back, so every change goes this way: one path for every case.
void exportTo(SqlConnection& source, const QString& copyPath, const QString& newPassword)
{
    const qint64 version = source.query(QStringLiteral("PRAGMA user_version"))[0][0].toLongLong();
    // The connection may not create files, so the copy starts as an empty
    // file, which the engine takes for an empty database.
    if (!QFile(copyPath).open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("Could not write \"%1\".").arg(QDir::toNativeSeparators(copyPath)));
    source.exec(QStringLiteral("ATTACH DATABASE %1 AS target KEY %2").arg(quoted(copyPath), quoted(newPassword)));
    if (!newPassword.isEmpty())
        source.exec(QStringLiteral("PRAGMA target.cipher_page_size = 4096"));
    source.query(QStringLiteral("SELECT sqlcipher_export('target')"));
    source.exec(QStringLiteral("PRAGMA target.user_version = %1").arg(version));
    source.exec(QStringLiteral("DETACH DATABASE target"));
}

void replaceWithNewKey(const QString& path, const QString& oldPassword, const QString& newPassword,
                       const PasswordStep& step)
{
    const auto begin = [&step](const char* what) {
        if (step)
            step(QLatin1String(what));
    };
    if (SqlConnection::openCount(path) > 0)
        throw DbError(QStringLiteral("The database file is still open in a window. Close every "
                                     "window that shows records, then try again."));
    begin("checking the file");
    bool wrongPassword = false;
    const QString problem = checkWholeFile(path, oldPassword, &wrongPassword);
    if (wrongPassword)
        throw DbError(QStringLiteral("The current password is not right."));
    if (!problem.isEmpty())
        throw DbError(problem);
    if (oldPassword == newPassword)
        return;

    const QString before = leftovers::beforePassword(path);
    const QString copyPath = leftovers::converting(path);
    filesteps::removeWithCompanions(copyPath);
    QFile::remove(before);
    try {
        {
            SqlConnection source(path, oldPassword);
            begin("keeping a copy of the file");
            // Everything into the file itself, so a plain copy of it is whole.
            source.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            if (!QFile::copy(path, before) || !filesteps::syncPath(before))
                throw DbError(QStringLiteral("The copy \"%1\" could not be written.")
                                  .arg(QDir::toNativeSeparators(before)));
            filesteps::faultPoint("password:backup");
            begin("writing the file with the new password");
            exportTo(source, copyPath, newPassword);
            filesteps::faultPoint("password:exported");
        }
        {
            // The copy must read back with its new key before it replaces anything.
            begin("reading the new file back");
            SqlConnection copy(copyPath, newPassword);
            copy.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            const QString problem = copy.query(QStringLiteral("PRAGMA quick_check"))[0][0].toString();
            if (problem != QLatin1String("ok"))
                throw DbError(QStringLiteral("The converted copy does not read back: %1").arg(problem));
        }
        if (!filesteps::syncPath(copyPath))
            throw DbError(QStringLiteral("The converted copy could not be written to the disk."));
        filesteps::faultPoint("password:verified");
    } catch (...) {
        filesteps::removeWithCompanions(copyPath);
        QFile::remove(before);
        throw;
    }
    // The copy of a plain file is plain: it goes before the encrypted file
    // takes the name, so no plaintext copy ever stands beside it. The old
    // file itself stays until the rename.
    const bool plainBefore = sqlcipher::isPlaintextDatabase(path);
    if (plainBefore && !newPassword.isEmpty())
        QFile::remove(before);
    // The old file's log was written back and is empty; left in place it
    // would be taken for the new file's log.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    filesteps::faultPoint("password:logs-removed");
    if (!filesteps::replaceFile(copyPath, path)) {
        filesteps::removeWithCompanions(copyPath);
        QFile::remove(before);
        throw DbError(QStringLiteral("The file \"%1\" could not be replaced.").arg(QDir::toNativeSeparators(path)));
    }
    filesteps::faultPoint("password:replaced");
    QFile::remove(before);
}

} // namespace

bool changeDatabasePassword(const QString& path, const QString& oldPassword,
                            const QString& newPassword, QString* error, const PasswordStep& step)
{
    try {
        replaceWithNewKey(path, oldPassword, newPassword, step);
        sqlcipher::forgetDerivedKeys();
        return true;
    } catch (const DbError& e) {
        if (error)
            *error = e.message();
        return false;
    }
}
