#include "TableCursorImpl.h"

#include "CaseFold.h"
#include "CursorOrder.h"
#include "CursorValues.h"

#include <algorithm>
#include <bit>
#include <cstdint>

// --- order and filter ----------------------------------------------------

std::vector<int> TableCursor::Impl::resolveSort(const QString& text) const
{
    std::vector<int> fields;
    for (const QString& name : cursororder::splitFieldList(text))
        fields.push_back(requireField(name));
    return fields;
}

std::optional<TableCursor::Impl::ResolvedFilter> TableCursor::Impl::resolveFilter(bool on, const QString& text) const
{
    if (!on)
        return std::nullopt;
    const auto condition = cursororder::parseFilter(text);
    if (!condition)
        return std::nullopt;
    return ResolvedFilter{requireField(condition->fieldName), condition->value};
}

// Equal keys keep table order, which makes every sort stable and gives each
// row one place to go back to after a post.
bool TableCursor::Impl::rowLess(int a, int b) const
{
    for (const int field : sortFields) {
        if (const int c = cursororder::compareValues(valueOf(a, field), valueOf(b, field)); c != 0)
            return c < 0;
    }
    return a < b;
}

bool TableCursor::Impl::passesFilter(int rowIndex) const
{
    if (!filterCondition)
        return true;
    const int field = filterCondition->field;
    const packedrows::Cell cell = cellOf(rowIndex, field);
    // Text, nearly always: compared where it lies, without a copy.
    if (cell.tag == packedrows::Tag::Text)
        return casefold::equalsIgnoringCase(cell.text, filterCondition->value);
    return cursororder::filterAccepts(cell.toVariant(), defs[static_cast<std::size_t>(field)].kind,
                                      filterCondition->value);
}

void TableCursor::Impl::rebuildVisible()
{
    orderAhead.reset();
    visible.clear();
    visible.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].deleted && passesFilter(static_cast<int>(i)))
            visible.push_back(static_cast<int>(i));
    }
    if (!sortFields.empty())
        sortVisible();
}

// The order rowLess gives, reached without comparing values row against row:
// each sort field's values are ranked once, and the rows sorted by their
// ranks, then by table order. Most field lists fit all ranks in one 64-bit
// key.
void TableCursor::Impl::sortVisible()
{
    const std::size_t count = visible.size();
    std::vector<cursororder::OrderRanks> ranks;
    ranks.reserve(sortFields.size());
    std::vector<packedrows::Cell> column(count);
    int bits = 0;
    for (const int field : sortFields) {
        for (std::size_t i = 0; i < count; ++i)
            column[i] = cellOf(visible[i], field);
        // A field every row holds alike (the book of a window showing one
        // book) orders nothing.
        if (cursororder::allAlike(column))
            continue;
        ranks.push_back(cursororder::packedOrderRanks(column));
        bits += std::bit_width(ranks.back().highest);
    }

    // visible is in table order here, so a tie on the keys is broken by the
    // position, as rowLess breaks it by the row index.
    if (bits <= 64) {
        std::vector<std::uint64_t> keys(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t key = 0;
            for (const auto& field : ranks) {
                const int width = std::bit_width(field.highest);
                key = width ? (key << width) | field.ranks[i] : key;
            }
            keys[i] = key;
        }
        // A radix sort, a few bits at a time over the bits in use: it keeps
        // equal keys in the order they come, the table order.
        constexpr int digitBits = 11;
        constexpr std::size_t buckets = std::size_t(1) << digitBits;
        std::vector<std::uint64_t> keysOut(count);
        std::vector<int> rowsOut(count);
        std::vector<std::size_t> starts(buckets + 1);
        for (int shift = 0; shift < bits; shift += digitBits) {
            std::fill(starts.begin(), starts.end(), 0);
            for (std::size_t i = 0; i < count; ++i)
                ++starts[((keys[i] >> shift) & (buckets - 1)) + 1];
            for (std::size_t b = 1; b <= buckets; ++b)
                starts[b] += starts[b - 1];
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t at = starts[(keys[i] >> shift) & (buckets - 1)]++;
                keysOut[at] = keys[i];
                rowsOut[at] = visible[i];
            }
            keys.swap(keysOut);
            visible.swap(rowsOut);
        }
        return;
    }

    std::vector<std::uint32_t> byPosition(count);
    for (std::size_t i = 0; i < count; ++i)
        byPosition[i] = static_cast<std::uint32_t>(i);
    std::sort(byPosition.begin(), byPosition.end(), [&](std::uint32_t a, std::uint32_t b) {
        for (const auto& field : ranks) {
            if (field.ranks[a] != field.ranks[b])
                return field.ranks[a] < field.ranks[b];
        }
        return a < b;
    });
    std::vector<int> sorted(count);
    for (std::size_t i = 0; i < count; ++i)
        sorted[i] = visible[byPosition[i]];
    visible = std::move(sorted);
}

// Puts a row (not in the visible order yet) where the order wants it.
// Returns its position, or -1 when the filter keeps it out.
int TableCursor::Impl::placeRow(int rowIndex)
{
    orderAhead.reset(); // a row changed: an order made before is out of date
    if (!passesFilter(rowIndex))
        return -1;
    const auto at = std::lower_bound(visible.begin(), visible.end(), rowIndex,
                                     [this](int a, int b) { return rowLess(a, b); });
    const auto inserted = visible.insert(at, rowIndex); // may move the storage
    return static_cast<int>(inserted - visible.begin());
}

void TableCursor::Impl::setSort(const QString& text)
{
    if (state == State::Inactive) {
        sortText = text;
        return;
    }
    std::vector<int> fields = resolveSort(text);
    settle();
    sortText = text;
    sortFields = std::move(fields);
    // The current row stays current in its new place. The rows shown stay
    // the same (every write keeps them to the filter): only their order is
    // made again, from table order.
    const int currentRow = pos >= 0 ? visible[static_cast<std::size_t>(pos)] : -1;
    if (orderAhead && orderAhead->sortText == text) {
        visible = std::move(orderAhead->visible);
    } else {
        std::sort(visible.begin(), visible.end());
        if (!sortFields.empty())
            sortVisible();
    }
    orderAhead.reset();
    const auto at = std::find(visible.begin(), visible.end(), currentRow);
    pos = at != visible.end() ? static_cast<int>(at - visible.begin()) : (visible.empty() ? -1 : 0);
}

void TableCursor::Impl::changeFilter(bool on, const QString& text)
{
    // A filter text set while filtering is off changes nothing yet.
    if (state == State::Inactive || (!on && !filtered)) {
        filtered = on;
        filterText = text;
        return;
    }
    auto condition = resolveFilter(on, text);
    settle();
    filtered = on;
    filterText = text;
    filterCondition = std::move(condition);
    // Rows the statement left out when the cursor opened are read now.
    if (readCondition) {
        const auto wanted = conditionToRead();
        const bool same = wanted && wanted->field == readCondition->field && wanted->value == readCondition->value;
        if (!same)
            readTableRows(wanted);
    }
    rebuildVisible();
    showFirst();
    fire(q.OnMoveComplete);
}

// --- moving --------------------------------------------------------------

// What every move does first: a changed row is written, an untouched one
// (also a new row nobody typed into) is dropped.
void TableCursor::Impl::settle()
{
    if (!pending())
        return;
    if (isModified)
        post();
    else
        cancel();
}

void TableCursor::Impl::showFirst()
{
    pos = visible.empty() ? -1 : 0;
    atEof = atBof = visible.empty();
}

void TableCursor::Impl::moveTo(int newPos)
{
    if (visible.empty()) {
        showFirst();
    } else {
        pos = std::clamp(newPos, 0, visibleCount() - 1);
        atEof = atBof = false;
    }
    fire(q.OnMoveComplete);
}

void TableCursor::Impl::step(int direction)
{
    if (visible.empty()) {
        showFirst();
    } else {
        const int target = pos + direction;
        if (target < 0) {
            atBof = true; // stays on the first row
        } else if (target >= visibleCount()) {
            atEof = true; // stays on the last row
        } else {
            pos = target;
            atEof = atBof = false;
        }
    }
    fire(q.OnMoveComplete);
}

bool TableCursor::Impl::rowMatches(int rowIndex, const std::vector<int>& fields,
                                   const std::vector<QVariant>& keys, const QString& prefix,
                                   bool partial, Qt::CaseSensitivity cs) const
{
    const std::size_t last = fields.size() - 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto field = static_cast<std::size_t>(fields[i]);
        const QVariant value = valueOf(rowIndex, fields[i]);
        bool matches = false;
        if (partial && i == last) {
            const FieldKind kind = defs[field].kind;
            matches = kind == FieldKind::Text || kind == FieldKind::Memo
                ? cursororder::beginsWith(value, prefix, cs)
                : cursorvalues::textOf(value, kind).startsWith(prefix, cs);
        } else {
            matches = cursororder::sameValue(value, keys[i], cs);
        }
        if (!matches)
            return false;
    }
    return true;
}

// The first visible row that matches, case-sensitively. When the fields are
// the leading sort fields, the rows that match ignoring case form one run in
// the sort order: binary-search its start and look only inside it.
int TableCursor::Impl::findRow(const std::vector<int>& fields, const std::vector<QVariant>& keys,
                               const QString& prefix, bool partial) const
{
    const std::size_t last = fields.size() - 1;
    const FieldKind lastKind = defs[static_cast<std::size_t>(fields[last])].kind;
    const bool sortedRun = fields.size() <= sortFields.size()
        && std::equal(fields.begin(), fields.end(), sortFields.begin())
        && (!partial || lastKind == FieldKind::Text || lastKind == FieldKind::Memo);

    if (!sortedRun) {
        for (int p = 0; p < visibleCount(); ++p) {
            if (rowMatches(visible[static_cast<std::size_t>(p)], fields, keys, prefix, partial,
                           Qt::CaseSensitive))
                return p;
        }
        return -1;
    }

    const QVariant prefixKey(prefix);
    const auto sortsBefore = [&](int rowIndex) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const QVariant& key = partial && i == last ? prefixKey : keys[i];
            if (const int c = cursororder::compareValues(valueOf(rowIndex, fields[i]), key); c != 0)
                return c < 0;
        }
        return false;
    };
    for (auto it = std::partition_point(visible.begin(), visible.end(), sortsBefore); it != visible.end(); ++it) {
        if (!rowMatches(*it, fields, keys, prefix, partial, Qt::CaseInsensitive))
            break;
        if (rowMatches(*it, fields, keys, prefix, partial, Qt::CaseSensitive))
            return static_cast<int>(it - visible.begin());
    }
    return -1;
}

bool TableCursor::Impl::locate(const QString& fieldList, const QVariantList& values, bool partial)
{
    requireActive();
    const QStringList names = cursororder::splitFieldList(fieldList);
    if (names.isEmpty() || names.size() != values.size())
        throw DbError(QStringLiteral("Locate needs one value for each field of '%1'").arg(fieldList));
    std::vector<int> fields;
    std::vector<QVariant> keys;
    for (qsizetype i = 0; i < names.size(); ++i) {
        fields.push_back(requireField(names[i]));
        keys.push_back(cursororder::searchKey(defs[static_cast<std::size_t>(fields.back())].kind, values[i]));
    }
    const QString prefix = cursorvalues::textOf(values.last(), FieldKind::Text);

    settle();
    const int found = findRow(fields, keys, prefix, partial);
    if (found < 0)
        return false;
    moveTo(found);
    return true;
}
