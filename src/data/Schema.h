#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class SqlConnection;

// The one definition of every table of "Quillery.Mdb". Columns keep their
// order: some lists read a table's second column by position.
namespace schema {

enum class ColumnType { AutoInc, Text, Memo, DateTime, Float, Boolean, Integer };

struct Column
{
    const char* name;
    ColumnType type;
    int size = 0; // characters, for Text
};

struct Table
{
    const char* name;
    std::vector<Column> columns;
};

constexpr int Version = 1; // PRAGMA user_version of a file this program made

const std::vector<Table>& tables();

// The column's declared type in the file ("TEXT(50)", "LONGTEXT", ...); the
// table cursor reads kinds and widths back from these.
QString declaredType(const Column& column);
QString createTableSql(const Table& table);

// Creates every table and stamps the schema version, in one transaction.
void createTables(SqlConnection& connection); // throws DbError

// Tables of the definition that the file lacks. Throws DbError when the file
// cannot be read (not a database, or encrypted and no key given).
QStringList missingTables(SqlConnection& connection);

} // namespace schema
