#include "TableCursorImpl.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

// Reading ahead: a window that knows which rows it will show starts their
// read before it builds its controls, on a thread of its own, and its open()
// takes them. The read is a whole cursor opened on that thread with the same
// settings, so the rows, order and fields it gives are those open() would
// give; its connection is handed over with it and is used by one thread at
// a time (the reader's until the read is done, then the window's).

void TableCursor::prefetch(const QStringList& connectionStrings, const QString& sortAhead)
{
    if (d->state != State::Inactive || !d->commandText.trimmed().isEmpty() || connectionStrings.isEmpty())
        return;
    d->dropPrefetched();
    auto job = std::make_unique<Impl::Prefetch>();
    job->tableName = d->tableName;
    job->filterText = d->filterText;
    job->sortText = d->sortText;
    job->filtered = d->filtered;
    const auto readRows = [connectionStrings, table = job->tableName, filter = job->filterText,
                           sort = job->sortText, filtered = job->filtered,
                           sortAhead]() -> std::unique_ptr<TableCursor> {
        for (const QString& connection : connectionStrings) {
            auto cursor = std::make_unique<TableCursor>();
            cursor->setConnectionString(connection);
            cursor->setTableName(table);
            cursor->setFilter(filter);
            cursor->setFiltered(filtered);
            cursor->setSort(sort);
            cursor->d->notesDataVersion = true;
            try {
                cursor->open();
            } catch (const DbError&) {
                continue; // the next string, as the window's own opening tries them
            }
            if (!sortAhead.isEmpty() && sortAhead != sort) {
                try {
                    cursor->d->makeOrderAhead(sortAhead);
                } catch (const DbError&) {
                    // A field the table lacks: the setSort will say so.
                }
            }
            return cursor;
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
    const bool sameSettings = commandText.trimmed().isEmpty() && job.tableName == tableName
        && job.filtered == filtered && job.filterText == filterText && job.sortText == sortText;
    if (!job.read || !sameSettings) {
        prefetched.reset();
        return nullptr;
    }
    // An opening with another of the strings (the plain one tried before the
    // password) leaves the read for the opening that uses its string.
    if (job.read->d->connectionString != connectionString)
        return nullptr;
    std::unique_ptr<TableCursor> read = std::move(job.read);
    prefetched.reset();
    // Any write to the file since the reader's connection first looked at it
    // changes the data version that connection sees: the rows would be stale.
    try {
        const auto version = read->d->connection->query(QStringLiteral("PRAGMA data_version"));
        if (version.empty() || version[0].empty() || version[0][0].toLongLong() != read->d->dataVersion)
            return nullptr;
    } catch (const DbError&) {
        return nullptr;
    }
    return read;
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
