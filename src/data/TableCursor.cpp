#include "TableCursorImpl.h"

#include "ConnectionStrings.h"
#include "CursorOrder.h"
#include "CursorValues.h"
#include "DistinctKeys.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

// Reads a statement's rows in the forms SqlStatement::value gives (null,
// qlonglong, double, QString). A text that repeats down a column (address
// books, cities, states, types, common names) is handed out as one shared
// QString rather than a new one per row: a large table then reads with far
// fewer allocations and takes less memory. A column whose first texts hardly
// repeat stops being looked up.
class RowReader
{
public:
    RowReader(sqlite3_stmt* statement, int columns)
        : statement_(statement), columns_(static_cast<std::size_t>(columns))
    {
    }

    QVariant value(int column)
    {
        switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement_, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement_, column);
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            const int bytes = sqlite3_column_bytes(statement_, column);
            return columns_[static_cast<std::size_t>(column)].text(text, bytes);
        }
        }
    }

private:
    class ColumnTexts
    {
    public:
        QString text(const char* utf8, int bytes)
        {
            if (!active_ || bytes > longestShared)
                return QString::fromUtf8(utf8, bytes);
            // Nearly every one of the first texts new: unique values such as
            // e-mail addresses, not worth the lookups.
            if (++lookups_ == sampleSize && misses_ * 10 > sampleSize * 9) {
                active_ = false;
                keys_ = DistinctKeys();
                texts_ = {};
                return QString::fromUtf8(utf8, bytes);
            }
            const auto size = static_cast<std::size_t>(bytes);
            if (const std::uint32_t id = keys_.find(utf8, size); id != DistinctKeys::None)
                return texts_[id];
            ++misses_;
            QString made = QString::fromUtf8(utf8, bytes);
            if (keys_.size() < mostShared) {
                keys_.insert(utf8, size);
                texts_.push_back(made);
            }
            return made;
        }

    private:
        static constexpr int longestShared = 128; // bytes; longer texts rarely repeat
        // Kept small so that the table stays in the processor's cache: the
        // texts seen first are mostly the frequent ones. A larger table was
        // measured slower than none at all.
        static constexpr std::size_t mostShared = 1024;
        static constexpr std::size_t sampleSize = 4096;

        bool active_ = true;
        std::size_t lookups_ = 0;
        std::size_t misses_ = 0;
        DistinctKeys keys_;
        std::vector<QString> texts_; // by number in keys_
    };

    sqlite3_stmt* statement_;
    std::vector<ColumnTexts> columns_;
};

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
    if (state != State::Inactive)
        return;
    const ConnectionTarget target = parseConnectionString(connectionString);
    if (!target.valid)
        throw DbError(QStringLiteral("Invalid connection string"));
    try {
        connection = std::make_unique<SqlConnection>(target.databasePath, target.password);
        if (commandText.trimmed().isEmpty())
            loadTable();
        else
            loadQuery();
        sortFields = resolveSort(sortText);
        filterCondition = resolveFilter(filtered, filterText);
        rebuildVisible();
    } catch (...) {
        release();
        throw;
    }
    state = State::Browse;
    pos = visible.empty() ? -1 : 0;
    atEof = atBof = visible.empty();
}

void TableCursor::Impl::loadTable()
{
    if (tableName.trimmed().isEmpty())
        throw DbError(QStringLiteral("No table name given"));
    readOnly = false;
    // The first read is where an encrypted file opened without its key
    // fails, with the engine's own message.
    SqlStatement select(*connection,
                        QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(bracketed(tableName)));
    const auto columns =
        connection->query(QStringLiteral("PRAGMA table_info(%1)").arg(quotedText(tableName)));

    // table_info: cid, name, type, notnull, dflt_value, pk
    const auto keyColumns = std::count_if(columns.begin(), columns.end(),
                                          [](const auto& c) { return c[5].toInt() > 0; });
    for (const auto& column : columns) {
        const bool soleKey = column[5].toInt() > 0 && keyColumns == 1;
        defs.push_back(cursorvalues::fieldFromDeclaredType(column[1].toString(), column[2].toString(), soleKey));
        if (defs.back().kind == FieldKind::AutoInc && keyField < 0)
            keyField = static_cast<int>(defs.size()) - 1;
    }
    const int count = static_cast<int>(defs.size());
    if (select.columnCount() != count + 1)
        throw DbError(QStringLiteral("Columns of table %1 could not be read").arg(tableName));

    RowReader reader(select.handle(), count + 1);
    while (select.step()) {
        StoredRow row;
        row.rowid = sqlite3_column_int64(select.handle(), 0);
        row.values.reserve(static_cast<std::size_t>(count));
        for (int c = 1; c <= count; ++c)
            row.values.push_back(reader.value(c));
        rows.push_back(std::move(row));
    }
}

void TableCursor::Impl::loadQuery()
{
    readOnly = true;
    SqlStatement select(*connection, cursorvalues::withBooleanLiterals(commandText));
    if (!sqlite3_stmt_readonly(select.handle()))
        throw DbError(QStringLiteral("Only a SELECT can be opened as a query"));

    const int count = select.columnCount();
    std::vector<const char*> declared(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
        declared[static_cast<std::size_t>(c)] = sqlite3_column_decltype(select.handle(), c);

    RowReader reader(select.handle(), count);
    while (select.step()) {
        StoredRow row;
        row.values.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c)
            row.values.push_back(reader.value(c));
        rows.push_back(std::move(row));
    }

    // A computed column has no declared type: its first value tells.
    for (int c = 0; c < count; ++c) {
        const QString name = select.columnName(c);
        if (const char* type = declared[static_cast<std::size_t>(c)]) {
            defs.push_back(cursorvalues::fieldFromDeclaredType(name, QString::fromUtf8(type), false));
            continue;
        }
        FieldDef def{name, FieldKind::Text, 0};
        for (const StoredRow& row : rows) {
            const QVariant& value = row.values[static_cast<std::size_t>(c)];
            if (value.isNull())
                continue;
            if (value.typeId() == QMetaType::LongLong)
                def.kind = FieldKind::Integer;
            else if (value.typeId() == QMetaType::Double)
                def.kind = FieldKind::Float;
            break;
        }
        defs.push_back(def);
    }
}

void TableCursor::Impl::release()
{
    connection.reset();
    state = State::Inactive;
    readOnly = false;
    defs.clear();
    keyField = -1;
    rows.clear();
    visible.clear();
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
    if (on != d->filtered)
        d->changeFilter(on, d->filterText);
}

bool TableCursor::filtered() const
{
    return d->filtered;
}

void TableCursor::first()
{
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
    return d->visible.empty() && d->state != State::Insert;
}

int TableCursor::recNo() const
{
    if (d->state != State::Browse && d->state != State::Edit)
        return 0;
    return d->pos + 1;
}

int TableCursor::recordCount() const
{
    d->requireActive();
    return d->visibleCount();
}

void TableCursor::setRecNo(int number)
{
    d->requireActive();
    d->settle();
    d->moveTo(number - 1);
}

bool TableCursor::locate(const QString& fieldList, const QVariantList& values, bool partialKey)
{
    return d->locate(fieldList, values, partialKey);
}

bool TableCursor::locate(const QString& fieldName, const QVariant& value, bool partialKey)
{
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
    return index >= 0 && index < static_cast<int>(defs.size()) ? &defs[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

} // namespace

const QString& Field::name() const
{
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
    setValue(QVariant());
}
