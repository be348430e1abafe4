#include "TableCursorImpl.h"

#include "CursorValues.h"

#include <algorithm>
#include <sqlite3.h>

// --- changing ------------------------------------------------------------

void TableCursor::Impl::append()
{
    requireWritable();
    settle();
    posBeforeInsert = pos;
    eofBeforeInsert = atEof;
    bofBeforeInsert = atBof;
    buffer.assign(defs.size(), QVariant());
    changed.assign(defs.size(), false);
    isModified = false;
    state = State::Insert;
    atEof = atBof = false;

    // Defaults set by the new-record step are not the user's changes: a new
    // row that holds only them is dropped by the next move.
    inNewRecord = true;
    try {
        fire(q.OnNewRecord);
    } catch (...) {
        inNewRecord = false;
        cancel();
        throw;
    }
    inNewRecord = false;
    fire(q.AfterInsert);
}

void TableCursor::Impl::edit()
{
    requireWritable();
    if (pending())
        return;
    if (visible.empty()) {
        append();
        return;
    }
    buffer = packedrows::unpack(rowAt(visible[static_cast<std::size_t>(pos)]).values, static_cast<int>(defs.size()));
    changed.assign(defs.size(), false);
    isModified = false;
    state = State::Edit;
    fire(q.AfterEdit);
}

void TableCursor::Impl::post()
{
    requireActive();
    if (!pending())
        throw DbError(notEditingMessage);
    fire(q.BeforePost); // may throw: the row then stays in edit or insert
    if (!pending())
        return; // the handler settled the row itself
    if (state == State::Insert)
        writeNewRow();
    else
        writeChangedRow();
}

void TableCursor::Impl::dropPending()
{
    buffer.clear();
    changed.clear();
    isModified = false;
    state = State::Browse;
}

void TableCursor::Impl::cancel()
{
    if (state == State::Insert) {
        dropPending();
        pos = posBeforeInsert;
        atEof = eofBeforeInsert;
        atBof = bofBeforeInsert;
    } else if (state == State::Edit) {
        dropPending();
    }
}

void TableCursor::Impl::remove()
{
    requireWritable();
    if (state == State::Insert) {
        cancel(); // a row never written has nothing to delete
        return;
    }
    if (visible.empty())
        throw DbError(emptyMessage);
    const int rowIndex = visible[static_cast<std::size_t>(pos)];
    StoredRow& row = rows[static_cast<std::size_t>(rowIndex)];
    inTransaction([&] {
        connection->query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(bracketed(tableName), keyCondition()),
                          {QVariant::fromValue<qlonglong>(row.rowid)});
    });
    if (state == State::Edit)
        dropPending();
    row.deleted = true;
    row.values = nullptr;
    visible.erase(visible.begin() + pos);
    orderAhead.reset();
    // The row after the deleted one takes its place; the last row when the
    // deleted one was last.
    if (visible.empty()) {
        showFirst();
    } else {
        pos = std::min(pos, visibleCount() - 1);
        atEof = atBof = false;
    }
    fire(q.AfterDelete);
    fire(q.OnMoveComplete);
}

void TableCursor::Impl::setField(int index, const QVariant& value)
{
    if (!pending())
        throw DbError(notEditingMessage);
    if (index < 0 || index >= static_cast<int>(defs.size()))
        throw DbError(QStringLiteral("Field index %1 out of range").arg(index));
    const FieldDef& def = defs[static_cast<std::size_t>(index)];
    if (def.kind == FieldKind::AutoInc)
        throw DbError(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    buffer[static_cast<std::size_t>(index)] = cursorvalues::storedValue(def, value);
    changed[static_cast<std::size_t>(index)] = true;
    if (!inNewRecord)
        isModified = true;
}

template <typename Work> void TableCursor::Impl::inTransaction(Work work)
{
    connection->exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        connection->exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            connection->exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            // The first error is the one worth reporting.
        }
        throw;
    }
}

// The row as the file holds it after a write, so that what the cursor shows
// is what another cursor would read (defaults, the engine's number types).
const char* TableCursor::Impl::readStoredRow(qint64 rowid)
{
    SqlStatement select(*connection, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(bracketed(tableName)));
    select.bind(1, QVariant::fromValue<qlonglong>(rowid));
    if (!select.step() || select.columnCount() != static_cast<int>(defs.size()))
        throw DbError(QStringLiteral("Row cannot be located for updating. Some values may have "
                                     "been changed since it was last read."));
    for (int c = 0; c < select.columnCount(); ++c)
        store.addColumn(select.handle(), c);
    return store.finishRow();
}

// The AutoInc key is the file's rowid; a table without one is still keyed
// by its rowid.
QString TableCursor::Impl::keyCondition() const
{
    return keyField >= 0 ? bracketed(defs[static_cast<std::size_t>(keyField)].name) : QStringLiteral("rowid");
}

void TableCursor::Impl::writeNewRow()
{
    QStringList names;
    QStringList marks;
    std::vector<QVariant> params;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].kind == FieldKind::AutoInc || buffer[i].isNull())
            continue;
        names << bracketed(defs[i].name);
        marks << QStringLiteral("?");
        params.push_back(buffer[i]);
    }
    const QString table = bracketed(tableName);
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

    StoredRow row;
    inTransaction([&] {
        connection->query(sql, params);
        row.rowid = connection->lastInsertRowId();
        row.values = readStoredRow(row.rowid);
    });
    rows.push_back(std::move(row));
    finishPost(static_cast<int>(rows.size()) - 1, posBeforeInsert);
}

void TableCursor::Impl::writeChangedRow()
{
    const int rowIndex = visible[static_cast<std::size_t>(pos)];
    StoredRow& row = rows[static_cast<std::size_t>(rowIndex)];
    QStringList sets;
    std::vector<QVariant> params;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (!changed[i])
            continue;
        sets << bracketed(defs[i].name) + QStringLiteral(" = ?");
        params.push_back(buffer[i]);
    }
    // Only the changed fields are written, so that a second window's change
    // to another field of the same row is not overwritten.
    if (!sets.isEmpty()) {
        params.push_back(QVariant::fromValue<qlonglong>(row.rowid));
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(bracketed(tableName), sets.join(QStringLiteral(", ")), keyCondition());
        const char* fresh = nullptr;
        inTransaction([&] {
            connection->query(sql, params);
            fresh = readStoredRow(row.rowid);
        });
        row.values = fresh;
    }
    const int oldPos = pos;
    visible.erase(visible.begin() + pos);
    finishPost(rowIndex, oldPos);
}

// After a write: the row goes back into the order where its keys now put it
// and stays current. A row the filter no longer shows leaves the visible
// rows like a deleted one.
void TableCursor::Impl::finishPost(int rowIndex, int fallbackPos)
{
    dropPending();
    const int placed = placeRow(rowIndex);
    if (visible.empty()) {
        showFirst();
        return;
    }
    pos = placed >= 0 ? placed : std::clamp(fallbackPos, 0, visibleCount() - 1);
    atEof = atBof = false;
}
