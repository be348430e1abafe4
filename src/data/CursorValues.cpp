/*
 * Converts between declared column types, the values a field stores, and the text, numbers and
 * booleans the cursor reads back. Writing goes through storedValue, which hands each field kind to
 * a helper that normalises the value or throws DbError through refuse. Reading goes through
 * textOf, integerOf, floatOf and booleanOf, which never throw and read null as empty, 0 or false.
 * plainNumber gives the one text form of reals, used both when a real is stored into a text field
 * and when it is read as text. withBooleanLiterals rewrites SELECT text with a small scanner that
 * copies quoted runs, bracketed names and comments untouched.
 */
#include "CursorValues.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace cursorvalues {

namespace {

// The text of a value being written to a text field.
QString textToStore(const QVariant& value)
{
    // Booleans become "True"/"False", the same text textOf gives for a Boolean field, rather than
    // the lower-case text QVariant::toString would give.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Reals go through plainNumber, so 0.1 + 0.2 is stored as "0.3" rather than its full 17-digit
    // form.
    if (isFloatType(value))
        return plainNumber(value.toDouble());
    return value.toString();
}

// Never returns, which is why booleanToStore can end on a call to it without a return value.
[[noreturn]] void refuse(const QString& text, const char* what)
{
    throw DbError(QStringLiteral("'%1' is not a valid %2 value").arg(text, QLatin1String(what)));
}

QVariant integerToStore(const QVariant& value)
{
    // Rounds half away from zero: 2.5 stores 3 and -2.5 stores -3.
    if (isFloatType(value))
        return QVariant::fromValue<qlonglong>(std::llround(value.toDouble()));
    if (isIntegerType(value))
        return QVariant::fromValue<qlonglong>(value.toLongLong());
    // Blank or all-space text stores null, not 0.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    // Text such as "12.0" fails here and is refused, whereas integerOf would read it as 12.
    const qlonglong number = text.toLongLong(&ok);
    if (!ok)
        refuse(text, "integer");
    return QVariant::fromValue<qlonglong>(number);
}

QVariant floatToStore(const QVariant& value)
{
    if (isNumber(value))
        return value.toDouble();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        refuse(text, "floating point");
    return number;
}

QVariant booleanToStore(const QVariant& value)
{
    // Any non-zero number stores 1, so 0.5 stores 1.
    if (isNumber(value))
        return QVariant::fromValue<qlonglong>(value.toDouble() != 0 ? 1 : 0);
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    static const QStringList yes = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("1")};
    static const QStringList no = {QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("0")};
    // Matching ignores letter case, so "YES" stores 1; any other text, such as "y", is refused.
    if (yes.contains(text, Qt::CaseInsensitive))
        return QVariant::fromValue<qlonglong>(1);
    if (no.contains(text, Qt::CaseInsensitive))
        return QVariant::fromValue<qlonglong>(0);
    refuse(text, "boolean");
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past the quoted run, comment or bracketed name starting at
// `from`, or -1 when no such run starts there.
qsizetype skipUntouched(const QString& sql, qsizetype from)
{
    const QChar c = sql.at(from);
    // An unclosed run reaches the end of the text: "'abc" with no closing quote skips to
    // sql.size().
    const auto endAt = [&](qsizetype closeAt, qsizetype closeLength) {
        return closeAt < 0 ? sql.size() : closeAt + closeLength;
    };
    // A doubled quote inside quoted text closes and reopens it: same result.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return endAt(sql.indexOf(c, from + 1), 1);
    if (c == QLatin1Char('['))
        return endAt(sql.indexOf(QLatin1Char(']'), from + 1), 1);
    // A line comment is skipped up to and including its newline.
    if (sql.mid(from, 2) == QLatin1String("--"))
        return endAt(sql.indexOf(QLatin1Char('\n'), from + 2), 1);
    if (sql.mid(from, 2) == QLatin1String("/*"))
        return endAt(sql.indexOf(QLatin1String("*/"), from + 2), 2);
    return -1;
}

} // namespace

FieldDef fieldFromDeclaredType(const QString& name, const QString& declaredType, bool soleIntegerKey)
{
    FieldDef field;
    field.name = name;
    // simplified() collapses blanks, so "text  ( 50 )" becomes "TEXT ( 50 )", which the optional
    // spaces in sizedText still match.
    const QString type = declaredType.simplified().toUpper();
    // One per thread: a table may be read on a thread of its own, and an
    // expression is not to be matched from two threads at once.
    thread_local const QRegularExpression sizedText(QStringLiteral("^TEXT ?\\( ?(\\d+) ?\\)$"));

    // Tested before the exact "INTEGER" case, so "INTEGER PRIMARY KEY AUTOINCREMENT" becomes
    // AutoInc; only the bare word INTEGER becomes Integer.
    if (type.startsWith(QLatin1String("INTEGER"))
        && (soleIntegerKey || type.contains(QLatin1String("AUTOINCREMENT")))) {
        field.kind = FieldKind::AutoInc;
    } else if (type == QLatin1String("INTEGER")) {
        field.kind = FieldKind::Integer;
    } else if (type == QLatin1String("LONGTEXT")) {
        field.kind = FieldKind::Memo;
    } else if (type == QLatin1String("DOUBLE")) {
        field.kind = FieldKind::Float;
    } else if (type == QLatin1String("DATETIME")) {
        field.kind = FieldKind::DateTime;
    } else if (type == QLatin1String("BOOLEAN")) {
        field.kind = FieldKind::Boolean;
    } else if (const auto match = sizedText.match(type); match.hasMatch()) {
        field.kind = FieldKind::Text;
        field.size = match.captured(1).toInt();
    } else {
        field.kind = FieldKind::Text; // unknown types read as uncut text
    }
    return field;
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Zero returns early because log10(0) is minus infinity.
    if (value == 0)
        return QStringLiteral("0");
    // For 45000.5, log10 is about 4.65, so 5 integer digits and 10 decimals: "45000.5000000000",
    // trimmed to "45000.5".
    const int integerDigits = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    // The clamp floors large values at 0 decimals (1e20 has 21 integer digits) and gives very
    // small values room, such as 338 decimals for the smallest subnormal.
    const int decimals = std::clamp(15 - integerDigits, 0, 340);
    QString text = QString::number(value, 'f', decimals);
    // Zeros are trimmed only after a decimal point, so "100" keeps its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString textOf(const QVariant& value, FieldKind kind)
{
    if (value.isNull())
        return {};
    if (kind == FieldKind::Boolean && isNumber(value))
        return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (isFloatType(value))
        return plainNumber(value.toDouble());
    return value.toString();
}

qint64 integerOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (isFloatType(value))
        return std::llround(value.toDouble());
    if (isIntegerType(value))
        return value.toLongLong();
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? number : std::llround(text.toDouble());
}

double floatOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (isNumber(value))
        return value.toDouble();
    return value.toString().trimmed().toDouble();
}

bool booleanOf(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (isNumber(value))
        return value.toDouble() != 0;
    const QString text = value.toString().trimmed();
    // Only the exact text "1" counts among digits, so "2" stored as text reads false.
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

QVariant storedValue(const FieldDef& field, const QVariant& value)
{
    // Null stays null for every field kind.
    if (value.isNull())
        return {};
    switch (field.kind) {
    case FieldKind::Text:
        return cutToWidth(textToStore(value), field.size);
    case FieldKind::Memo:
        return textToStore(value);
    case FieldKind::AutoInc:
    case FieldKind::Integer:
        return integerToStore(value);
    case FieldKind::Float:
    // A date-time is stored as a double, just as a real is.
    case FieldKind::DateTime:
        return floatToStore(value);
    case FieldKind::Boolean:
        return booleanToStore(value);
    }
    return {};
}

QString cutToWidth(const QString& text, int width)
{
    // The UTF-16 length is never below the character count, so most texts
    // need no walk at all.
    if (width <= 0 || text.size() <= width)
        return text;
    // Counts characters, with a surrogate pair as one: width 2 on "a😀b" (4 UTF-16 units) keeps
    // "a😀", 3 units.
    qsizetype at = 0;
    for (int characters = 0; characters < width && at < text.size(); ++characters) {
        const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size()
            && text.at(at + 1).isLowSurrogate();
        at += pair ? 2 : 1;
    }
    return text.left(at);
}

QString withBooleanLiterals(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    qsizetype at = 0;
    while (at < sql.size()) {
        if (const qsizetype end = skipUntouched(sql, at); end >= 0) {
            out += QStringView(sql).mid(at, end - at);
            at = end;
        } else if (isWordChar(sql.at(at))) {
            qsizetype end = at;
            while (end < sql.size() && isWordChar(sql.at(end)))
                ++end;
            const QStringView word = QStringView(sql).mid(at, end - at);
            if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                out += QLatin1Char('1');
            else if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                out += QLatin1Char('0');
            else
                out += word;
            at = end;
        } else {
            // Any other unit, such as an operator or a blank, is copied unchanged.
            out += sql.at(at++);
        }
    }
    return out;
}

} // namespace cursorvalues
