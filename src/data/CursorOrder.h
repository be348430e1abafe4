#pragma once

#include "PackedRows.h"
#include "TableCursor.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// The comparisons behind the cursor's sort order, filter and locate. They
// share one ordering of values so that a locate on the leading sort fields
// can binary-search the sorted rows and still find what a scan would.
namespace cursororder {

// Field names of a ";"-separated list, blanks and [brackets] taken off,
// empty entries left out.
QStringList splitFieldList(const QString& fieldList);

// The sort order of two stored values: null and empty text first, then
// numbers by value, then text ignoring letter case. Negative, 0 or positive.
int compareValues(const QVariant& a, const QVariant& b);

// The values' places in compareValues order as whole numbers: a value ranks
// below another exactly when it sorts before it, and equal values share a
// rank. A sort over many rows compares these instead of the values, so each
// text is case-folded once rather than at every comparison.
struct OrderRanks
{
    std::vector<std::uint32_t> ranks; // one per value, in the order given
    std::uint32_t highest = 0;
};
OrderRanks orderRanks(const std::vector<const QVariant*>& values);
// The same for packed values, as the cursor keeps them.
OrderRanks packedOrderRanks(const std::vector<packedrows::Cell>& values);
// Every value stored alike (the same kind and the same bytes), so that they
// all share one rank.
bool allAlike(const std::vector<packedrows::Cell>& values);

// Equal in that order, with text compared in the given letter case.
bool sameValue(const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs);

// Whether a stored text value begins with `prefix` (null reads as "").
bool beginsWith(const QVariant& value, const QString& prefix, Qt::CaseSensitivity cs);

// A value to search for, in the form the field's stored values take, so that
// compareValues and sameValue put it where the matching rows are.
QVariant searchKey(FieldKind kind, const QVariant& wanted);

struct FilterCondition
{
    QString fieldName;
    QString value; // '' already read as one quote
};

// Reads "[FIELD] = 'value'". Empty text gives no condition; anything else
// that does not have this form throws DbError.
std::optional<FilterCondition> parseFilter(const QString& filterText);

// Whether a stored value passes the condition's value: equal as text,
// ignoring letter case. Null never passes, as in SQL.
bool filterAccepts(const QVariant& value, FieldKind kind, const QString& wanted);

} // namespace cursororder
