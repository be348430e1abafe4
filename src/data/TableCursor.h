#pragma once

#include "DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class SqlConnection;
class TableCursor;

// What a column holds, taken from its declared type in the file.
enum class FieldKind {
    AutoInc,  // INTEGER PRIMARY KEY AUTOINCREMENT: assigned at the first post
    Text,     // TEXT(n): cut to n characters on write
    Memo,     // LONGTEXT: no length limit
    Float,    // DOUBLE
    DateTime, // DATETIME: days since 30 December 1899 as a double
    Boolean,  // BOOLEAN: 0 or 1
    Integer,  // INTEGER
};

struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0; // characters, for Text; 0 otherwise
};

// A handle on one field of a cursor's current row. It stays valid while the
// cursor stays open. Reading a field of an empty cursor gives the empty value.
class Field
{
public:
    Field(TableCursor& cursor, int index) : cursor_(&cursor), index_(index) {}

    const QString& name() const;
    FieldKind kind() const;
    int size() const;
    int index() const { return index_; }

    bool isNull() const;
    QVariant value() const; // null, qlonglong, double or QString
    QString asString() const; // "" when null; numbers in plain decimal
    qint64 asInteger() const; // 0 when null
    double asFloat() const;   // 0 when null
    bool asBoolean() const;   // false when null
    double asDateTime() const; // 0 when null

    // Setters need the cursor in edit or insert state (DbError otherwise).
    // Text is cut to the field's width without an error; an empty text stored
    // in a non-text field makes it null.
    void setValue(const QVariant& value);
    void setAsString(const QString& value);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsBoolean(bool value);
    void setAsDateTime(double value);
    void clear();

private:
    TableCursor* cursor_;
    int index_;
};

// A static cursor over one table (or one SELECT), as every window uses it:
// all rows are read into memory on open; Post and Delete write through to
// the file at once, each in its own transaction.
class TableCursor
{
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void(TableCursor&)>;

    TableCursor();
    ~TableCursor();
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;

    // --- opening -------------------------------------------------------
    // The connection string is one of the two strings the program builds;
    // the cursor takes the database path after "DBQ=" and the password
    // after "Password="/"PWD=" from it.
    void setConnectionString(const QString& connectionString);
    const QString& connectionString() const;
    void setTableName(const QString& tableName);
    const QString& tableName() const;
    // A SELECT text; when set, open() runs it instead of reading a table and
    // the cursor is read-only. The literals True and False outside quotes
    // read as 1 and 0.
    void setCommandText(const QString& selectSql);
    const QString& commandText() const;

    void open(); // throws DbError
    // Starts reading the table on a thread of its own (a large one in two
    // halves on two threads), with the table name, filter and sort as they
    // stand, trying each connection string in turn; the caller builds its
    // window meanwhile. The open() that follows takes the rows read when its
    // settings are the same and nothing was written to the file since;
    // otherwise it reads them itself, as without this. The rows are also
    // ordered by `sortAhead`, which a setSort to that text after the opening
    // takes while no row has changed. Not for a SELECT, nor on an open
    // cursor.
    void prefetch(const QStringList& connectionStrings, const QString& sortAhead = {});
    // A read started by prefetch() has finished (whether or not it opened).
    bool prefetchReady() const;
    void close(); // drops pending changes, releases the connection
    bool isActive() const;
    State state() const;

    // --- shape ---------------------------------------------------------
    const std::vector<FieldDef>& fieldDefs() const;
    int fieldCount() const;
    int fieldIndex(const QString& name) const; // -1 when missing, ignoring case
    Field fieldByName(const QString& name); // DbError when missing
    Field field(int index);

    // --- order and filter ----------------------------------------------
    // ";"-separated field names, ascending; text compares ignoring letter
    // case, equal keys keep table order. May be set before or after open.
    void setSort(const QString& fieldList);
    const QString& sort() const;
    // "[FIELD] = 'value'" with '' standing for a quote inside the value;
    // empty shows every row. Takes effect while filtered() is true.
    void setFilter(const QString& filterText);
    const QString& filter() const;
    void setFiltered(bool on);
    bool filtered() const;

    // --- moving --------------------------------------------------------
    // Each move first settles a pending row: posted when modified, dropped
    // when not.
    void first();
    void prior();
    void next();
    void last();
    // True after next() passes the last row, and on an empty cursor.
    bool eof() const;
    // True after prior() passes the first row, and on an empty cursor.
    bool bof() const;
    bool isEmpty() const;
    // 1-based number of the current row in the visible order; 0 while a new
    // row is being inserted and on an empty cursor.
    int recNo() const;
    // Number of visible rows (a new unposted row not counted). DbError when
    // the cursor is closed.
    int recordCount() const;
    // Makes the 1-based row `number` current (clamped); settles first.
    void setRecNo(int number);
    // The value of field `field` in the 0-based visible row `row`, read
    // without moving (for grids that show every row); the row being edited
    // shows its pending values. Null when out of range.
    QVariant visibleValue(int row, int field) const;

    // ";"-separated field names with one value each. With partialKey the
    // last value matches as a prefix. Comparison is case-sensitive. Searches
    // in the visible order from the first row; on a match the row becomes
    // current and true is returned, otherwise nothing moves.
    bool locate(const QString& fieldList, const QVariantList& values, bool partialKey = false);
    bool locate(const QString& fieldName, const QVariant& value, bool partialKey = false);

    // --- changing ------------------------------------------------------
    void append(); // starts a new empty row (OnNewRecord, AfterInsert)
    void edit();   // on an empty cursor starts a new row instead (AfterEdit)
    void post();   // BeforePost, then writes; row on disk when this returns
    void cancel(); // drops pending changes or the new row
    void remove(); // deletes the current row; drops a new unposted row
    bool modified() const;

    // --- events --------------------------------------------------------
    Event BeforePost;   // may still set fields, or throw to stop the post
    Event OnNewRecord;  // fields set here do not count as modifications
    Event AfterInsert;
    Event AfterEdit;
    Event AfterDelete;
    Event OnMoveComplete; // the current row changed
    // While open() reads the rows: how many it has read, every 1024 rows, so
    // a long read can say how far it is. The handler must not use the cursor.
    std::function<void(int rowsRead)> OnRowsRead;

private:
    friend class Field;
    struct Impl;
    std::unique_ptr<Impl> d;
};
