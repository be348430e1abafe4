#include "DatabasePassword.h"

#include "DbError.h"
#include "SqlConnection.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

QString quoted(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Copies the whole file into a new one keyed with `newPassword` (empty: a
// plaintext file), then puts the copy in the original's place. A rekey
// cannot turn a plaintext file into an encrypted one or back, so every
// change goes this way: one path for every case, and the original stays
// untouched until a readable copy stands ready.
void exportTo(const QString& path, const QString& oldPassword, const QString& newPassword)
{
    const QString copyPath = path + QStringLiteral(".rekey");
    QFile::remove(copyPath);
    try {
        {
            SqlConnection source(path, oldPassword);
            const qint64 version =
                source.query(QStringLiteral("PRAGMA user_version"))[0][0].toLongLong();
            source.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            // The connection may not create files, so the copy starts as an
            // empty file, which the engine takes for an empty database.
            if (!QFile(copyPath).open(QIODevice::WriteOnly))
                throw DbError(QStringLiteral("Could not write \"%1\".").arg(copyPath));
            source.exec(QStringLiteral("ATTACH DATABASE %1 AS target KEY %2")
                            .arg(quoted(copyPath), quoted(newPassword)));
            if (!newPassword.isEmpty())
                source.exec(QStringLiteral("PRAGMA target.cipher_page_size = 4096"));
            source.query(QStringLiteral("SELECT sqlcipher_export('target')"));
            source.exec(QStringLiteral("PRAGMA target.user_version = %1").arg(version));
            source.exec(QStringLiteral("DETACH DATABASE target"));
        }
        // Check the copy reads back with its new key before it replaces anything.
        SqlConnection copy(copyPath, newPassword);
        copy.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        copy.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        QFile::remove(copyPath);
        QFile::remove(copyPath + QStringLiteral("-wal"));
        QFile::remove(copyPath + QStringLiteral("-shm"));
        throw;
    }
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    if (std::rename(QFile::encodeName(copyPath).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(copyPath);
        throw DbError(QStringLiteral("The file \"%1\" could not be replaced.").arg(path));
    }
}

} // namespace

bool changeDatabasePassword(const QString& path, const QString& oldPassword,
                            const QString& newPassword, QString* error)
{
    try {
        if (oldPassword != newPassword)
            exportTo(path, oldPassword, newPassword);
        sqlcipher::forgetDerivedKeys();
        return true;
    } catch (const DbError& e) {
        if (error)
            *error = e.message();
        return false;
    }
}
