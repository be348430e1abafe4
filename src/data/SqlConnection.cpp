#include "SqlConnection.h"

#include "DbError.h"
#include "FileSteps.h"
#include "app/FilePaths.h"

#include <QByteArray>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUrl>
#include <openssl/evp.h>
#include <sqlite3.h>

namespace {

// SQLCipher 3 derives a file's key with PBKDF2-HMAC-SHA1 over the 16-byte salt
// that starts the file. Deriving costs tens of milliseconds, and every cursor
// opens its own connection, so each derived key is kept for the run and
// handed to later connections in SQLCipher's raw-key form.
constexpr int kdfIterations = 64000;
constexpr int keyBytes = 32;
constexpr int saltBytes = 16;

QHash<QByteArray, QByteArray>& derivedKeys()
{
    static QHash<QByteArray, QByteArray> keys;
    return keys;
}
// A table may be read on a thread of its own while the window opens.
QMutex derivedKeysMutex;

QByteArray readSalt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray salt = file.read(saltBytes);
    return salt.size() == saltBytes ? salt : QByteArray();
}

// The raw key for `password` on the file whose salt is `salt`, derived once.
QByteArray rawKeyFor(const QString& password, const QByteArray& salt)
{
    const QByteArray secret = password.toUtf8();
    const QByteArray cacheKey = salt + '\0' + secret;
    QMutexLocker lock(&derivedKeysMutex); // held while deriving: one derivation per key
    auto& cache = derivedKeys();
    if (auto it = cache.constFind(cacheKey); it != cache.constEnd())
        return *it;
    QByteArray key(keyBytes, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), secret.size(),
                           reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(),
                           kdfIterations, keyBytes, reinterpret_cast<unsigned char*>(key.data()));
    cache.insert(cacheKey, key);
    return key;
}

QString sqlQuoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Connections open per file, so the steps that replace the file can tell
// whether a window still holds it.
QMutex registryMutex;
QHash<QString, int>& openConnections()
{
    static QHash<QString, int> counts;
    return counts;
}

QString registryKey(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// SQLCipher 3 files made by its own tool use 1 KiB pages; this program
// writes 4 KiB pages. A key that fails with one size is tried with the other.
constexpr int toolPageSize = 1024;

// A write refused because the file cannot be written says so plainly.
QString engineMessage(sqlite3* db, const QString& path)
{
    if (db && sqlite3_errcode(db) == SQLITE_READONLY)
        return QStringLiteral("The database file \"%1\" is read-only: changes cannot be saved.")
            .arg(QDir::toNativeSeparators(path));
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

} // namespace

SqlConnection::SqlConnection(const QString& path, const QString& password, bool create, int cipherPageSize)
    : path_(resolveFileName(QFileInfo(path).path(), QFileInfo(path).fileName())), password_(password)
{
    if (!create && !QFileInfo::exists(path_))
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path_), SQLITE_CANTOPEN);
    // A file the user may read but not write, or one in a folder that takes
    // no new files, is opened for reading only; otherwise the engine would
    // leave "-wal" and "-shm" files that a later writable start cannot use.
    readOnly_ = !create && (!filesteps::isWritable(path_)
                            || !filesteps::isWritable(QFileInfo(path_).absolutePath()));
    openHandle(create, cipherPageSize);
    QMutexLocker lock(&registryMutex);
    ++openConnections()[registryKey(path_)];
}

void SqlConnection::openHandle(bool create, int cipherPageSize)
{
    QByteArray name = QFile::encodeName(path_);
    // Each connection is used by one thread at a time (the cursor that
    // opened it, or the thread reading a table ahead for a window until it
    // hands the connection over): the engine's per-call locking is left out.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (readOnly_) {
        // "immutable" reads without locks or a shared-memory file, so it
        // creates nothing; a log that still holds changes is read the
        // ordinary way instead, so they are not missed.
        const bool logHasChanges = QFileInfo(path_ + QStringLiteral("-wal")).size() > 0;
        name = "file:" + QUrl::toPercentEncoding(QFileInfo(path_).absoluteFilePath(), "/")
            + (logHasChanges ? "?mode=ro" : "?immutable=1");
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    }
    if (sqlite3_open_v2(name.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(QStringLiteral("Could not open file '%1': %2").arg(path_, message),
                      SQLITE_CANTOPEN);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 0);

    // None of these statements reads the file, so an encrypted file opened
    // without its key fails only at the first real read.
    if (!password_.isEmpty()) {
        const QByteArray salt = readSalt(path_);
        if (salt.isEmpty()) {
            // A new file: SQLCipher picks the salt and derives the key itself.
            runRaw(QStringLiteral("PRAGMA key = %1").arg(sqlQuoted(password_)));
        } else {
            const QByteArray key = rawKeyFor(password_, salt);
            runRaw(QStringLiteral("PRAGMA key = \"x'%1'\"").arg(QString::fromLatin1(key.toHex())));
        }
        runRaw(QStringLiteral("PRAGMA cipher_page_size = %1").arg(cipherPageSize));
    }
    cipherPageSize_ = cipherPageSize;
}

void SqlConnection::prepareForUse()
{
    if (ready_)
        return;
    // A post must be on disk when it returns. This pragma reads the file, so
    // it waits for the first statement: that is where a missing key shows.
    try {
        runRaw(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (const DbError& e) {
        if (password_.isEmpty() || e.engineCode() != SQLITE_NOTADB)
            throw;
        // A wrong key, or a file of the sqlcipher tool with its 1 KiB pages.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        openHandle(false, toolPageSize);
        runRaw(QStringLiteral("PRAGMA synchronous = FULL"));
    }
    ready_ = true;
}

SqlConnection::~SqlConnection()
{
    sqlite3_close_v2(db_);
    QMutexLocker lock(&registryMutex);
    auto& counts = openConnections();
    const QString key = registryKey(path_);
    if (--counts[key] <= 0)
        counts.remove(key);
}

int SqlConnection::openCount(const QString& path)
{
    QMutexLocker lock(&registryMutex);
    return openConnections().value(registryKey(path));
}

void SqlConnection::fail(const QString& context)
{
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_ERROR;
    QString message = engineMessage(db_, path_);
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    throw DbError(message, code);
}

void SqlConnection::exec(const QString& sql)
{
    prepareForUse();
    runRaw(sql);
}

void SqlConnection::runRaw(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = sqlite3_errcode(db_) == SQLITE_READONLY || !error
            ? engineMessage(db_, path_)
            : QString::fromUtf8(error);
        sqlite3_free(error);
        throw DbError(message, sqlite3_errcode(db_));
    }
}

std::vector<std::vector<QVariant>> SqlConnection::query(const QString& sql,
                                                        const std::vector<QVariant>& params)
{
    SqlStatement statement(*this, sql);
    for (std::size_t i = 0; i < params.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, params[i]);
    std::vector<std::vector<QVariant>> rows;
    const int columns = statement.columnCount();
    while (statement.step()) {
        std::vector<QVariant> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(statement.value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

qint64 SqlConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(db_);
}

SqlStatement::SqlStatement(SqlConnection& connection, const QString& sql)
    : connection_(connection)
{
    connection_.prepareForUse();
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(connection_.handle(), text.constData(), static_cast<int>(text.size()),
                           &stmt_, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        connection_.fail(QString());
    }
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(stmt_);
}

void SqlStatement::bind(int index1, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index1);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, index1, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, index1, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index1, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index1, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        connection_.fail(QString());
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    connection_.fail(QString());
}

void SqlStatement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString SqlStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QVariant SqlStatement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
    }
    }
}

namespace sqlcipher {

bool isPlaintextDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool isCipherLibrary()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool answered = false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &stmt, nullptr) == SQLITE_OK)
        answered = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return answered;
}

void forgetDerivedKeys()
{
    QMutexLocker lock(&derivedKeysMutex);
    derivedKeys().clear();
}

} // namespace sqlcipher
