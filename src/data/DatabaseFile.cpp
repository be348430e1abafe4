#include "DatabaseFile.h"

#include "DbError.h"
#include "Schema.h"
#include "SqlConnection.h"
#include "app/FilePaths.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace {

QString missingTablesMessage(const QString& path, const QStringList& missing)
{
    return QStringLiteral("The file \"%1\" is not a Quillery database: it has no %2 %3.")
        .arg(QDir::toNativeSeparators(path),
             missing.size() == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
             QLatin1Char('"') + missing.join(QStringLiteral("\", \"")) + QLatin1Char('"'));
}

} // namespace

DatabaseFileStatus prepareDatabaseFile(const QString& appDir)
{
    DatabaseFileStatus status;
    status.path = resolveFileName(appDir, QStringLiteral("Quillery.Mdb"));

    if (!QFileInfo::exists(status.path)) {
        try {
            SqlConnection connection(status.path, QString(), true);
            schema::createTables(connection);
            status.kind = DatabaseFileStatus::Created;
        } catch (const DbError& e) {
            // Only a file this call made is removed: nothing of the user's.
            QFile::remove(status.path);
            status.kind = DatabaseFileStatus::Unusable;
            status.message = QStringLiteral("The database file \"%1\" could not be created: %2")
                                 .arg(QDir::toNativeSeparators(status.path), e.message());
        }
        return status;
    }

    if (!QFileInfo(status.path).isFile()) {
        status.message = QStringLiteral("\"%1\" is not a file.").arg(QDir::toNativeSeparators(status.path));
        return status;
    }
    const qint64 size = QFileInfo(status.path).size();
    if (size > 0 && !sqlcipher::isPlaintextDatabase(status.path)) {
        // A database, encrypted or not, is a whole number of pages of at
        // least 512 bytes; anything else cannot be one, with or without a key.
        if (size % 512 != 0) {
            status.message = QStringLiteral("The file \"%1\" is not a database.")
                                 .arg(QDir::toNativeSeparators(status.path));
            return status;
        }
        status.kind = DatabaseFileStatus::Protected;
        return status;
    }
    status.message = checkTables(status.path, QString());
    status.kind = status.message.isEmpty() ? DatabaseFileStatus::Ready : DatabaseFileStatus::Unusable;
    return status;
}

QString checkTables(const QString& path, const QString& password)
{
    try {
        SqlConnection connection(path, password);
        const QStringList missing = schema::missingTables(connection);
        return missing.isEmpty() ? QString() : missingTablesMessage(path, missing);
    } catch (const DbError& e) {
        return QStringLiteral("The file \"%1\" cannot be read as a database: %2")
            .arg(QDir::toNativeSeparators(path), e.message());
    }
}
