#include "CursorOrder.h"

#include "CursorValues.h"

#include <QRegularExpression>

namespace cursororder {

namespace {

// Classes of values in sort order. Empty text sorts with null, so a search
// for "" finds empty and unset text alike, and a prefix search for "" finds
// the first row, whether it is found by scanning or by binary search.
enum Rank { Empty = 0, Number = 1, Text = 2 };

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The text of a text value without copying it when it is a QString already.
class TextOf
{
public:
    explicit TextOf(const QVariant& value)
    {
        if (value.typeId() == QMetaType::QString) {
            text_ = static_cast<const QString*>(value.constData());
        } else {
            copy_ = value.toString();
            text_ = &copy_;
        }
    }
    const QString& operator*() const { return *text_; }

private:
    const QString* text_;
    QString copy_;
};

Rank rankOf(const QVariant& value)
{
    if (value.isNull())
        return Empty;
    if (isNumber(value))
        return Number;
    return (*TextOf(value)).isEmpty() ? Empty : Text;
}

int compareNumbers(const QVariant& a, const QVariant& b)
{
    const bool whole = a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong;
    if (whole) {
        const qlonglong x = a.toLongLong();
        const qlonglong y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

QStringList splitFieldList(const QString& fieldList)
{
    QStringList names;
    for (const QString& part : fieldList.split(QLatin1Char(';'))) {
        QString name = part.trimmed();
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

int compareValues(const QVariant& a, const QVariant& b)
{
    const Rank ra = rankOf(a);
    const Rank rb = rankOf(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == Number)
        return compareNumbers(a, b);
    if (ra == Text)
        return QString::compare(*TextOf(a), *TextOf(b), Qt::CaseInsensitive);
    return 0;
}

bool sameValue(const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs)
{
    const Rank ra = rankOf(a);
    if (ra != rankOf(b))
        return false;
    if (ra == Number)
        return compareNumbers(a, b) == 0;
    if (ra == Text)
        return QString::compare(*TextOf(a), *TextOf(b), cs) == 0;
    return true;
}

bool beginsWith(const QVariant& value, const QString& prefix, Qt::CaseSensitivity cs)
{
    if (value.isNull())
        return prefix.isEmpty();
    return (*TextOf(value)).startsWith(prefix, cs);
}

QVariant searchKey(FieldKind kind, const QVariant& wanted)
{
    if (wanted.isNull())
        return {};
    if (kind == FieldKind::Text || kind == FieldKind::Memo)
        return cursorvalues::textOf(wanted, FieldKind::Text);
    try {
        return cursorvalues::storedValue(FieldDef{QString(), kind, 0}, wanted);
    } catch (const DbError&) {
        // Not a number: kept as text, which no number equals.
        return wanted.toString();
    }
}

std::optional<FilterCondition> parseFilter(const QString& filterText)
{
    if (filterText.trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(?:\[([^\]]+)\]|(\w+))\s*=\s*'((?:[^']|'')*)'\s*$)"));
    const auto match = form.match(filterText);
    if (!match.hasMatch())
        throw DbError(QStringLiteral("Filter cannot be read: %1").arg(filterText));
    FilterCondition condition;
    condition.fieldName = (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1)).trimmed();
    condition.value = match.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"));
    return condition;
}

bool filterAccepts(const QVariant& value, FieldKind kind, const QString& wanted)
{
    if (value.isNull())
        return false;
    return cursorvalues::textOf(value, kind).compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace cursororder
