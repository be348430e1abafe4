#pragma once

#include "TableCursor.h"

#include <QString>
#include <QVariant>

// How the table cursor turns declared column types into fields, and field
// values into text, numbers and back. Kept apart from the cursor so that the
// conversions can be read (and tested) on their own.
namespace cursorvalues {

// The field a column makes, from its declared type ("TEXT(50)", "LONGTEXT",
// "DOUBLE", ...). `soleIntegerKey` is true for the one INTEGER column of a
// table's primary key, which the engine numbers itself.
FieldDef fieldFromDeclaredType(const QString& name, const QString& declaredType,
                               bool soleIntegerKey);

// A number as the old engine printed it: at most 15 significant digits,
// never an exponent, no trailing zeros ("5551234567", "0.3", "45000.5").
QString plainNumber(double value);

// Whether a stored value is a whole number (booleans included) or a real
// one, as opposed to text, bytes or null. Inline: sorting asks for every
// value it compares.
inline bool isIntegerType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
inline bool isFloatType(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}
inline bool isNumber(const QVariant& value) { return isIntegerType(value) || isFloatType(value); }

// Reading a stored value; an empty field reads "", 0 and false. Booleans
// read "True"/"False" as text.
QString textOf(const QVariant& value, FieldKind kind);
qint64 integerOf(const QVariant& value);
double floatOf(const QVariant& value);
bool booleanOf(const QVariant& value);

// What a field stores when `value` is written to it: text cut to the
// field's width, numbers parsed from text, an empty text in a non-text field
// as null. Throws DbError when text cannot be read as the field's kind.
QVariant storedValue(const FieldDef& field, const QVariant& value);

// `text` cut to `width` characters (0: no limit), never splitting a
// character that takes two UTF-16 units.
QString cutToWidth(const QString& text, int width);

// The SELECT text with the bare words True and False (any letter case)
// replaced by 1 and 0: the engine has no boolean literals, and the report
// statements were written with them. Quoted text, [bracketed] and "quoted"
// names and comments are left alone.
QString withBooleanLiterals(const QString& sql);

} // namespace cursorvalues
