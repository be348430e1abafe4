#include "TableCursorImpl.h"

#include "ConnectionStrings.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>
#include <utility>

// Reading ahead: a window that knows which rows it will show starts their
// read before it builds its controls, on a thread of its own, and its open()
// takes them. The read is a whole cursor opened on that thread with the same
// settings, so the rows, order and fields it gives are those open() would
// give; its connection is handed over with it and is used by one thread at
// a time (the reader's until the read is done, then the window's). A large
// table is read in two halves by rowid at once, the second half by a cursor
// on a further thread whose rows are then joined to the first's.

namespace {

// Below this span of rowids a table is read in one part: a second thread
// and connection would cost more than they save.
constexpr qint64 splitFrom = 20'000;

} // namespace

void TableCursor::prefetch(const QStringList& connectionStrings, const QString& sortAhead)
{
    if (d->state != State::Inactive || !d->commandText.trimmed().isEmpty() || connectionStrings.isEmpty())
        return;
    d->dropPrefetched();
    auto job = std::make_unique<Impl::Prefetch>();
    job->settings = {d->tableName, d->filterText, d->sortText, d->filtered, sortAhead};
    const auto readRows = [connectionStrings, settings = job->settings]() -> std::unique_ptr<TableCursor> {
        for (const QString& connection : connectionStrings) {
            try {
                return Impl::readAhead(connection, settings);
            } catch (const DbError&) {
                // The next string, as the window's own opening tries them.
            }
        }
        return nullptr;
    };
    try {
        job->reader = std::async(std::launch::async, readRows);
    } catch (const std::system_error&) {
        return; // no thread to be had: open() reads as usual
    }
    d->prefetched = std::move(job);
}

qint64 TableCursor::Impl::dataVersionOf(SqlConnection& connection)
{
    return connection.query(QStringLiteral("PRAGMA data_version")).at(0).at(0).toLongLong();
}

std::unique_ptr<TableCursor> TableCursor::Impl::readAhead(const QString& connectionString, const ReadSettings& settings)
{
    const ConnectionTarget target = parseConnectionString(connectionString);
    if (!target.valid)
        throw DbError(QStringLiteral("Invalid connection string"));
    auto connection = std::make_unique<SqlConnection>(target.databasePath, target.password);
    // Taken before anything is read: a write after it is seen at the check.
    const qint64 version = dataVersionOf(*connection);
    // Each in a query of its own, so that the engine finds it at an end of
    // the table instead of going through it.
    const QString table = bracketed(settings.tableName);
    const auto extent = connection->query(
        QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(table));

    const auto cursorFor = [&](std::unique_ptr<SqlConnection> given, qint64 first, qint64 last) {
        auto cursor = std::make_unique<TableCursor>();
        cursor->setConnectionString(connectionString);
        cursor->setTableName(settings.tableName);
        cursor->setFilter(settings.filterText);
        cursor->setFiltered(settings.filtered);
        Impl& read = *cursor->d;
        read.givenConnection = std::move(given);
        read.rowidRange = std::make_pair(first, last);
        read.notesDataVersion = !read.givenConnection; // a connection of its own
        read.dataVersion = version;
        return cursor;
    };
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    const bool empty = extent.empty() || extent[0][0].isNull();
    const qint64 first = empty ? 0 : extent[0][0].toLongLong();
    // Unsigned, so that no span of rowids overflows.
    const quint64 span = empty ? 0 : static_cast<quint64>(extent[0][1].toLongLong()) - static_cast<quint64>(first);
    std::unique_ptr<TableCursor> cursor;
    if (span < static_cast<quint64>(splitFrom)) {
        cursor = cursorFor(std::move(connection), lowest, highest);
        cursor->open();
    } else {
        // Two halves by rowid, the second on a thread and connection of its
        // own; the rows are joined in table order.
        const auto middle = static_cast<qint64>(static_cast<quint64>(first) + span / 2);
        std::unique_ptr<TableCursor> upper = cursorFor(nullptr, middle + 1, highest);
        std::future<void> upperRead = std::async(std::launch::async, [&upper] { upper->open(); });
        cursor = cursorFor(std::move(connection), lowest, middle);
        cursor->open();
        upperRead.get();
        // The halves are of one state of the file only when nothing was
        // written since the later of them looked.
        if (dataVersionOf(*upper->d->connection) != upper->d->dataVersion)
            return nullptr;
        cursor->d->takeRowsOf(*upper->d);
    }
    cursor->d->rowidRange.reset();
    if (!settings.sortText.isEmpty())
        cursor->setSort(settings.sortText);
    if (!settings.sortAhead.isEmpty() && settings.sortAhead != settings.sortText) {
        try {
            cursor->d->makeOrderAhead(settings.sortAhead);
        } catch (const DbError&) {
            // A field the table lacks: the setSort will say so.
        }
    }
    return cursor;
}

void TableCursor::Impl::takeRowsOf(Impl& other)
{
    rows.insert(rows.end(), other.rows.begin(), other.rows.end());
    store.absorb(std::move(other.store));
    other.rows.clear();
    rebuildVisible();
}

bool TableCursor::prefetchReady() const
{
    const Impl::Prefetch* job = d->prefetched.get();
    return job && (job->done || job->reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

std::unique_ptr<TableCursor> TableCursor::Impl::takePrefetched()
{
    if (!prefetched)
        return nullptr;
    Prefetch& job = *prefetched;
    if (!job.done) {
        job.done = true;
        try {
            job.read = job.reader.get();
        } catch (...) {
            job.read.reset(); // whatever stopped the reader, open() reads itself
        }
    }
    const ReadSettings& read = job.settings;
    const bool sameSettings = commandText.trimmed().isEmpty() && read.tableName == tableName
        && read.filtered == filtered && read.filterText == filterText && read.sortText == sortText;
    if (!job.read || !sameSettings) {
        prefetched.reset();
        return nullptr;
    }
    // An opening with another of the strings (the plain one tried before the
    // password) leaves the read for the opening that uses its string.
    if (job.read->d->connectionString != connectionString)
        return nullptr;
    std::unique_ptr<TableCursor> taken = std::move(job.read);
    prefetched.reset();
    // Any write to the file since the reader's connection first looked at it
    // changes the data version that connection sees: the rows would be stale.
    try {
        if (dataVersionOf(*taken->d->connection) != taken->d->dataVersion)
            return nullptr;
    } catch (const DbError&) {
        return nullptr;
    }
    return taken;
}

void TableCursor::Impl::adopt(Impl& read)
{
    connection = std::move(read.connection);
    readOnly = read.readOnly;
    defs = std::move(read.defs);
    fieldLookups.clear();
    keyField = read.keyField;
    store = std::move(read.store);
    rows = std::move(read.rows);
    readCondition = std::move(read.readCondition);
    sortFields = std::move(read.sortFields);
    filterCondition = std::move(read.filterCondition);
    visible = std::move(read.visible);
    orderAhead = std::move(read.orderAhead);
    read.release();
}

void TableCursor::Impl::makeOrderAhead(const QString& text)
{
    std::vector<int> fields = resolveSort(text);
    const std::vector<int> shown = visible;
    std::vector<int> kept = std::exchange(sortFields, fields);
    std::sort(visible.begin(), visible.end()); // table order, as setSort starts from
    if (!sortFields.empty())
        sortVisible();
    orderAhead = OrderAhead{text, std::move(fields), std::move(visible)};
    visible = shown;
    sortFields = std::move(kept);
}

void TableCursor::Impl::dropPrefetched()
{
    prefetched.reset(); // the future of std::async waits for its thread
}
