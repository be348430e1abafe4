/*
 * Opens, reads and releases a table cursor's rows, and passes the public TableCursor and Field
 * calls on to the shared Impl. open() either adopts rows a prefetch already read or opens its own
 * SqlConnection, then reads a table (loadTable) or a SELECT (loadQuery) into packed rows. After
 * that it resolves sort and filter and builds the visible order. The move calls check that the
 * cursor is open and settle a pending row before moving. A Field holds only a cursor and an index
 * and reads through Impl::valueAt, so it shows the edit buffer while a row is pending and the
 * current visible row otherwise.
 */
#include "TableCursorImpl.h"

#include "CaseFold.h"
#include "ConnectionStrings.h"
#include "CursorOrder.h"
#include "CursorValues.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

QString quotedText(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString TableCursor::Impl::bracketed(const QString& name)
{
    // A bracketed name cannot hold "]"; such a name never comes from the
    // program itself.
    if (name.contains(QLatin1Char(']')))
        throw DbError(QStringLiteral("Invalid name: %1").arg(name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// --- opening and closing -------------------------------------------------

void TableCursor::Impl::open()
{
    // Opening an open cursor does nothing, so settings changed since the last open are not read
    // again.
    if (state != State::Inactive)
        return;
    // takePrefetched gives rows only when a prefetch read them with the same settings and the file
    // is unchanged; adopting them skips the whole read below.
    if (std::unique_ptr<TableCursor> read = takePrefetched()) {
        adopt(*read->d);
    } else {
        const ConnectionTarget target = parseConnectionString(connectionString);
        if (!target.valid)
            throw DbError(QStringLiteral("Invalid connection string"));
        try {
            // A connection handed in through givenConnection is moved in and so used once;
            // otherwise a new one is opened from the parsed path and password.
            connection = givenConnection ? std::move(givenConnection)
                                         : std::make_unique<SqlConnection>(target.databasePath, target.password);
            // The collation must exist before any statement names it; readTableRows' filter
            // compares with it.
            casefold::installCollation(connection->handle());
            // The data version is taken before the rows are read, so a later comparison can tell
            // whether another connection wrote in between.
            if (notesDataVersion)
                dataVersion = dataVersionOf(*connection);
            // An empty or whitespace-only command text means table mode.
            if (commandText.trimmed().isEmpty())
                loadTable();
            else
                loadQuery();
            // Sort and filter are resolved only now, because they look fields up in the defs the
            // load just built.
            sortFields = resolveSort(sortText);
            filterCondition = resolveFilter(filtered, filterText);
            rebuildVisible();
        } catch (...) {
            release();
            throw;
        }
    }
    dropPrefetched(); // a read left for another string is of no more use
    state = State::Browse;
    // Starts on the first visible row; with none, pos is -1 and both eof and bof are true.
    pos = visible.empty() ? -1 : 0;
    atEof = atBof = visible.empty();
}

void TableCursor::Impl::loadTable()
{
    if (tableName.trimmed().isEmpty())
        throw DbError(QStringLiteral("No table name given"));
    // A table cursor may be written; loadQuery sets readOnly instead.
    readOnly = false;
    // The first read is where an encrypted file opened without its key
    // fails, with the engine's own message.
    const auto columns =
        connection->query(QStringLiteral("PRAGMA table_info(%1)").arg(quotedText(tableName)));
    if (columns.empty())
        throw DbError(QStringLiteral("no such table: %1").arg(tableName));

    // table_info: cid, name, type, notnull, dflt_value, pk
    const auto keyColumns = std::count_if(columns.begin(), columns.end(),
                                          [](const auto& c) { return c[5].toInt() > 0; });
    for (const auto& column : columns) {
        const bool soleKey = column[5].toInt() > 0 && keyColumns == 1;
        defs.push_back(cursorvalues::fieldFromDeclaredType(column[1].toString(), column[2].toString(), soleKey));
        if (defs.back().kind == FieldKind::AutoInc && keyField < 0)
            keyField = static_cast<int>(defs.size()) - 1;
    }
    // Cached lookups map names to indexes of earlier defs, so they are dropped once the defs
    // change.
    fieldLookups.clear();
    readTableRows(conditionToRead());
}

// A filter set before opening, on a text field, is applied by the statement:
// a window showing one address book then reads only that book's rows.
std::optional<TableCursor::Impl::ResolvedFilter> TableCursor::Impl::conditionToRead() const
{
    // Every nullopt here only means the statement reads all rows; open() still resolves the filter
    // itself. Example: "[NAME] = 'Smith'" on a Text field gives {index of NAME, "Smith"}, while
    // the same on an Integer field gives nullopt.
    if (!filtered)
        return std::nullopt;
    std::optional<cursororder::FilterCondition> condition;
    try {
        condition = cursororder::parseFilter(filterText);
    } catch (const DbError&) {
        return std::nullopt; // refused where the filter is resolved
    }
    if (!condition)
        return std::nullopt;
    const int field = fieldIndex(condition->fieldName);
    if (field < 0)
        return std::nullopt;
    const FieldKind kind = defs[static_cast<std::size_t>(field)].kind;
    if (kind != FieldKind::Text && kind != FieldKind::Memo)
        return std::nullopt;
    return ResolvedFilter{field, condition->value};
}

void TableCursor::Impl::readTableRows(const std::optional<ResolvedFilter>& condition)
{
    // Both are cleared so that a re-read replaces the rows instead of adding to them; each row's
    // values point into store.
    rows.clear();
    store.clear();
    // rowid is selected first, so result column 0 is the key and the table's columns are 1 to
    // count: a 3-field table gives 4 columns, checked below.
    QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(bracketed(tableName));
    QStringList where;
    if (condition) {
        where << QStringLiteral("%1 = ? COLLATE %2")
                     .arg(bracketed(defs[static_cast<std::size_t>(condition->field)].name),
                          QLatin1String(casefold::collationName));
    }
    // rowidRange is set only on a cursor reading one part of a large table for a prefetch; BETWEEN
    // includes both ends.
    if (rowidRange)
        where << QStringLiteral("rowid BETWEEN ? AND ?");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY rowid");
    SqlStatement select(*connection, sql);
    // Values are bound in the order the placeholders were added: the filter value first, then the
    // range's low and high ends.
    int parameter = 1;
    if (condition)
        select.bind(parameter++, condition->value);
    if (rowidRange) {
        select.bind(parameter++, QVariant::fromValue<qlonglong>(rowidRange->first));
        select.bind(parameter++, QVariant::fromValue<qlonglong>(rowidRange->second));
    }
    const int count = static_cast<int>(defs.size());
    // A result whose width differs from the defs would put every value under the wrong field, so
    // the read is refused.
    if (select.columnCount() != count + 1)
        throw DbError(QStringLiteral("Columns of table %1 could not be read").arg(tableName));

    while (select.step()) {
        StoredRow row;
        row.rowid = sqlite3_column_int64(select.handle(), 0);
        // Each value is added to the store and finishRow packs them into one row; rows come in
        // rowid order.
        for (int c = 1; c <= count; ++c)
            store.addColumn(select.handle(), c);
        row.values = store.finishRow();
        rows.push_back(row);
        reportRowsRead();
    }
    readCondition = condition;
}

void TableCursor::Impl::reportRowsRead() const
{
    // Fires when the count reaches a multiple of 1024 (1024, 2048, ...); a read of fewer rows
    // never fires it.
    if ((rows.size() & 1023) == 0 && q.OnRowsRead)
        q.OnRowsRead(static_cast<int>(rows.size()));
}

void TableCursor::Impl::loadQuery()
{
    // Rows of a query keep no rowid, so a query cursor refuses writes.
    readOnly = true;
    SqlStatement select(*connection, cursorvalues::withBooleanLiterals(commandText));
    // sqlite3_stmt_readonly is false for any statement that writes, so an INSERT or UPDATE text
    // never runs through open.
    if (!sqlite3_stmt_readonly(select.handle()))
        throw DbError(QStringLiteral("Only a SELECT can be opened as a query"));

    const int count = select.columnCount();
    // Declared types are taken before stepping; a computed column gives null here.
    std::vector<const char*> declared(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
        declared[static_cast<std::size_t>(c)] = sqlite3_column_decltype(select.handle(), c);

    // There is no rowid column here, so result column c is stored as cell c.
    while (select.step()) {
        StoredRow row;
        for (int c = 0; c < count; ++c)
            store.addColumn(select.handle(), c);
        row.values = store.finishRow();
        rows.push_back(row);
        reportRowsRead();
    }

    // A computed column has no declared type: its first value tells.
    for (int c = 0; c < count; ++c) {
        const QString name = select.columnName(c);
        if (const char* type = declared[static_cast<std::size_t>(c)]) {
            defs.push_back(cursorvalues::fieldFromDeclaredType(name, QString::fromUtf8(type), false));
            continue;
        }
        // The first non-null value decides: a whole number makes the field Integer, a Float cell
        // makes it Float, anything else leaves Text; an all-null column stays Text. Example: a
        // COUNT(*) column of 42 becomes Integer.
        FieldDef def{name, FieldKind::Text, 0};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const packedrows::Cell cell = packedrows::cellAt(rows[r].values, c);
            if (cell.isNull())
                continue;
            if (cell.isWhole())
                def.kind = FieldKind::Integer;
            else if (cell.tag == packedrows::Tag::Float)
                def.kind = FieldKind::Float;
            break;
        }
        defs.push_back(def);
    }
    fieldLookups.clear();
}

void TableCursor::Impl::release()
{
    // The connection is closed and every open-state member returns to its closed value; the
    // settings (connection string, table, command, sort, filter) are kept for the next open.
    connection.reset();
    state = State::Inactive;
    readOnly = false;
    defs.clear();
    fieldLookups.clear();
    keyField = -1;
    rows.clear();
    store.clear();
    readCondition.reset();
    visible.clear();
    orderAhead.reset();
    pos = -1;
    atEof = atBof = true;
    sortFields.clear();
    filterCondition.reset();
    buffer.clear();
    changed.clear();
    isModified = false;
    inNewRecord = false;
}

// --- TableCursor ---------------------------------------------------------

TableCursor::TableCursor() : d(std::make_unique<Impl>(*this)) {}

TableCursor::~TableCursor()
{
    // A read still running on another thread is waited for before the state it belongs to goes
    // away.
    d->dropPrefetched();
    d->release();
}

void TableCursor::setConnectionString(const QString& connectionString)
{
    d->connectionString = connectionString;
}

const QString& TableCursor::connectionString() const
{
    return d->connectionString;
}

void TableCursor::setTableName(const QString& tableName)
{
    d->tableName = tableName;
}

const QString& TableCursor::tableName() const
{
    return d->tableName;
}

void TableCursor::setCommandText(const QString& selectSql)
{
    d->commandText = selectSql;
}

const QString& TableCursor::commandText() const
{
    return d->commandText;
}

void TableCursor::open()
{
    d->open();
}

void TableCursor::close()
{
    // Pending edits are dropped without posting.
    d->dropPrefetched();
    d->release();
}

bool TableCursor::isActive() const
{
    return d->state != State::Inactive;
}

TableCursor::State TableCursor::state() const
{
    return d->state;
}

const std::vector<FieldDef>& TableCursor::fieldDefs() const
{
    return d->defs;
}

int TableCursor::fieldCount() const
{
    return static_cast<int>(d->defs.size());
}

int TableCursor::fieldIndex(const QString& name) const
{
    return d->fieldIndex(name);
}

Field TableCursor::fieldByName(const QString& name)
{
    return Field(*this, d->requireField(name));
}

Field TableCursor::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Field index %1 out of range").arg(index));
    return Field(*this, index);
}

void TableCursor::setSort(const QString& fieldList)
{
    d->setSort(fieldList);
}

const QString& TableCursor::sort() const
{
    return d->sortText;
}

void TableCursor::setFilter(const QString& filterText)
{
    d->changeFilter(d->filtered, filterText);
}

const QString& TableCursor::filter() const
{
    return d->filterText;
}

void TableCursor::setFiltered(bool on)
{
    // Only a real change calls changeFilter, so a repeated setFiltered(true) costs nothing.
    if (on != d->filtered)
        d->changeFilter(on, d->filterText);
}

bool TableCursor::filtered() const
{
    return d->filtered;
}

void TableCursor::first()
{
    // settle may post a modified row, and a failing post throws before the cursor moves.
    d->requireActive();
    d->settle();
    d->moveTo(0);
}

void TableCursor::prior()
{
    d->requireActive();
    d->settle();
    d->step(-1);
}

void TableCursor::next()
{
    d->requireActive();
    d->settle();
    d->step(1);
}

void TableCursor::last()
{
    d->requireActive();
    d->settle();
    d->moveTo(d->visibleCount() - 1);
}

bool TableCursor::eof() const
{
    return d->atEof;
}

bool TableCursor::bof() const
{
    return d->atBof;
}

bool TableCursor::isEmpty() const
{
    // A new unposted row makes the cursor non-empty even when no row is visible.
    return d->visible.empty() && d->state != State::Insert;
}

int TableCursor::recNo() const
{
    // Insert and Inactive give 0; Browse on an empty cursor also gives 0, since pos is -1.
    if (d->state != State::Browse && d->state != State::Edit)
        return 0;
    return d->pos + 1;
}

int TableCursor::recordCount() const
{
    d->requireActive();
    return d->visibleCount();
}

QVariant TableCursor::visibleValue(int row, int field) const
{
    if (row < 0 || row >= d->visibleCount() || field < 0 || field >= static_cast<int>(d->defs.size()))
        return {};
    // The row being edited shows its buffer, so a grid reflects unposted changes.
    if (d->state == State::Edit && row == d->pos)
        return d->valueAt(field);
    return d->valueOf(d->visible[static_cast<std::size_t>(row)], field);
}

void TableCursor::setRecNo(int number)
{
    d->requireActive();
    d->settle();
    // Turns the 1-based number into a 0-based visible position.
    d->moveTo(number - 1);
}

bool TableCursor::locate(const QString& fieldList, const QVariantList& values, bool partialKey)
{
    return d->locate(fieldList, values, partialKey);
}

bool TableCursor::locate(const QString& fieldName, const QVariant& value, bool partialKey)
{
    // The one-field form wraps its value in a one-element list.
    return d->locate(fieldName, QVariantList{value}, partialKey);
}

void TableCursor::append()
{
    d->append();
}

void TableCursor::edit()
{
    d->edit();
}

void TableCursor::post()
{
    d->post();
}

void TableCursor::cancel()
{
    d->cancel();
}

void TableCursor::remove()
{
    d->remove();
}

bool TableCursor::modified() const
{
    return d->isModified;
}

// --- Field ---------------------------------------------------------------

namespace {

const FieldDef* defOf(const std::vector<FieldDef>& defs, int index)
{
    // Null for an index outside the defs, such as after close clears them; the accessors then give
    // "", Text or 0.
    return index >= 0 && index < static_cast<int>(defs.size()) ? &defs[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

} // namespace

const QString& Field::name() const
{
    // A static empty string lets name() return a reference even without a def.
    static const QString none;
    const FieldDef* def = defOf(cursor_->d->defs, index_);
    return def ? def->name : none;
}

FieldKind Field::kind() const
{
    const FieldDef* def = defOf(cursor_->d->defs, index_);
    return def ? def->kind : FieldKind::Text;
}

int Field::size() const
{
    const FieldDef* def = defOf(cursor_->d->defs, index_);
    return def ? def->size : 0;
}

bool Field::isNull() const
{
    return cursor_->d->valueAt(index_).isNull();
}

QVariant Field::value() const
{
    return cursor_->d->valueAt(index_);
}

QString Field::asString() const
{
    return cursorvalues::textOf(value(), kind());
}

qint64 Field::asInteger() const
{
    return cursorvalues::integerOf(value());
}

double Field::asFloat() const
{
    return cursorvalues::floatOf(value());
}

bool Field::asBoolean() const
{
    return cursorvalues::booleanOf(value());
}

double Field::asDateTime() const
{
    // A date-time is a double count of days, so it reads as a float.
    return cursorvalues::floatOf(value());
}

void Field::setValue(const QVariant& value)
{
    cursor_->d->setField(index_, value);
}

void Field::setAsString(const QString& value)
{
    setValue(value);
}

void Field::setAsInteger(qint64 value)
{
    // Stored as qlonglong, the integer type value() reports.
    setValue(QVariant::fromValue<qlonglong>(value));
}

void Field::setAsFloat(double value)
{
    setValue(value);
}

void Field::setAsBoolean(bool value)
{
    setValue(value);
}

void Field::setAsDateTime(double value)
{
    setValue(value);
}

void Field::clear()
{
    // A null QVariant clears the field; like any setter it needs edit or insert state.
    setValue(QVariant());
}
