#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One open SQLCipher connection to a database file. Every table cursor owns
// its own connection. Opening never reads the file; an encrypted file opened
// without its key (or with a wrong one) fails on the first statement with
// "file is encrypted or is not a database".
class SqlConnection
{
public:
    // The page size of the files the program encrypts. Files made by the
    // sqlcipher tool with its defaults have 1 KiB pages and open as well.
    static constexpr int ProgramCipherPageSize = 4096;

    // Opens `path` read-write. The file must exist unless `create` is true.
    // A non-empty password keys the connection; a new encrypted file gets
    // pages of `cipherPageSize` bytes. Throws DbError.
    SqlConnection(const QString& path, const QString& password, bool create = false,
                  int cipherPageSize = ProgramCipherPageSize);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    // True when the file or its folder may not be written: the connection
    // then only reads, and leaves no companion files behind.
    bool isReadOnly() const { return readOnly_; }
    // The page size the key was applied with: known once a statement has
    // read the file (an encrypted copy must be made with the same size).
    int cipherPageSize() const { return cipherPageSize_; }

    // How many connections of this process hold `path` open now.
    static int openCount(const QString& path);

    // Runs statements that return no rows. Throws DbError.
    void exec(const QString& sql);

    // Runs one statement with bound values (QVariant null, int/longlong,
    // double, bool as 0/1, QString). Returns the rows, each a vector of values
    // in column order. Throws DbError.
    std::vector<std::vector<QVariant>> query(const QString& sql,
                                             const std::vector<QVariant>& params = {});

    qint64 lastInsertRowId() const;

private:
    friend class SqlStatement;
    void prepareForUse();
    void runRaw(const QString& sql);
    void openHandle(bool create, int cipherPageSize);
    [[noreturn]] void fail(const QString& context);

    sqlite3* db_ = nullptr;
    bool ready_ = false;
    bool readOnly_ = false;
    int cipherPageSize_ = ProgramCipherPageSize;
    QString path_;
    QString password_;
};

// A prepared statement, finalised when it goes out of scope.
class SqlStatement
{
public:
    SqlStatement(SqlConnection& connection, const QString& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void bind(int index1, const QVariant& value);
    // Steps once. True when a row is ready, false when done. Throws DbError.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    // The column's value: null, qlonglong, double or QString.
    QVariant value(int column) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    SqlConnection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

namespace sqlcipher {

// True when the file starts with the plaintext SQLite header; false for an
// encrypted file, an empty file or one that cannot be read.
bool isPlaintextDatabase(const QString& path);

// True when the linked library is SQLCipher (PRAGMA cipher_version answers).
bool isCipherLibrary();

// Drops the cached raw keys (after a password change).
void forgetDerivedKeys();

} // namespace sqlcipher
