#include "CursorOrder.h"

#include "CursorValues.h"
#include "DistinctKeys.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>

namespace cursororder {

namespace {

// Classes of values in sort order. Empty text sorts with null, so a search
// for "" finds empty and unset text alike, and a prefix search for "" finds
// the first row, whether it is found by scanning or by binary search.
enum Rank { Empty = 0, Number = 1, Text = 2 };

using cursorvalues::isNumber;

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

// Appends what QString::compare(..., Qt::CaseInsensitive) compares at each
// position of `text`: the UTF-16 unit case-folded, and at the second unit of a
// surrogate pair the folded code point of the whole pair. Two texts compare
// like these sequences do, unit by unit and then by length.
void appendFolded(QStringView text, std::u32string& out)
{
    char16_t last = 0;
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        char32_t code = unit;
        if (unit < 0x80) {
            if (unit >= u'A' && unit <= u'Z')
                code += u'a' - u'A';
        } else {
            if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
                code = QChar::surrogateToUcs4(last, unit);
            code = QChar::toCaseFolded(code);
        }
        last = unit;
        out.push_back(code);
    }
}

// A number with both readings compareNumbers may use.
struct NumberEntry
{
    double value;
    qlonglong whole;
    bool isWhole;
    std::uint32_t at;
};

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

namespace {

// What ranking needs of a column: its numbers, its distinct non-empty texts
// and which value holds which text. Values not listed rank 0 (null, empty).
struct RankInput
{
    std::size_t count = 0;
    std::vector<NumberEntry> numbers;
    std::vector<QString> texts; // by number
    std::vector<std::pair<std::uint32_t, std::uint32_t>> textEntries; // value index, text id
};

OrderRanks rank(RankInput& input);

} // namespace

OrderRanks orderRanks(const std::vector<const QVariant*>& values)
{
    RankInput input;
    input.count = values.size();
    // Texts are folded once per distinct text: a column repeats its values.
    DistinctKeys distinct;
    input.textEntries.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QVariant& value = *values[i];
        const auto at = static_cast<std::uint32_t>(i);
        if (value.isNull())
            continue;
        if (isNumber(value)) {
            const bool isWhole = value.typeId() == QMetaType::LongLong;
            input.numbers.push_back({value.toDouble(), isWhole ? value.toLongLong() : 0, isWhole, at});
            continue;
        }
        const QString text = value.toString();
        if (text.isEmpty())
            continue;
        const auto [id, isNew] =
            distinct.insert(text.constData(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
        if (isNew)
            input.texts.push_back(text);
        input.textEntries.emplace_back(at, id);
    }
    return rank(input);
}

OrderRanks packedOrderRanks(const std::vector<packedrows::Cell>& values)
{
    RankInput input;
    input.count = values.size();
    // Distinct texts found by their bytes: each is decoded and folded once.
    DistinctKeys distinct;
    input.textEntries.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const packedrows::Cell& cell = values[i];
        const auto at = static_cast<std::uint32_t>(i);
        if (cell.isNull())
            continue;
        if (cell.isNumber()) {
            const bool isWhole = cell.isWhole();
            input.numbers.push_back({isWhole ? static_cast<double>(cell.integer) : cell.real,
                                     isWhole ? cell.integer : 0, isWhole, at});
            continue;
        }
        if (cell.text.empty())
            continue;
        const auto [id, isNew] = distinct.insert(cell.text.data(), cell.text.size());
        if (isNew)
            input.texts.push_back(QString::fromUtf8(cell.text.data(), static_cast<qsizetype>(cell.text.size())));
        input.textEntries.emplace_back(at, id);
    }
    return rank(input);
}

bool allAlike(const std::vector<packedrows::Cell>& values)
{
    if (values.empty())
        return true;
    const packedrows::Cell& first = values.front();
    return std::all_of(values.begin() + 1, values.end(), [&first](const packedrows::Cell& cell) {
        return cell.tag == first.tag && cell.integer == first.integer
            && std::memcmp(&cell.real, &first.real, sizeof cell.real) == 0 && cell.text == first.text;
    });
}

namespace {

OrderRanks rank(RankInput& input)
{
    OrderRanks result;
    result.ranks.assign(input.count, 0); // null and empty text rank 0
    auto& numbers = input.numbers;
    const auto& texts = input.texts;

    // Numbers: whole numbers by their exact value where both are whole, as
    // compareNumbers does; the order by value then wholeness keeps the sort's
    // comparison a strict order even for mixed columns.
    std::sort(numbers.begin(), numbers.end(), [](const NumberEntry& a, const NumberEntry& b) {
        if (a.value != b.value)
            return a.value < b.value;
        if (a.isWhole != b.isWhole)
            return b.isWhole;
        return a.isWhole && a.whole < b.whole;
    });
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const NumberEntry& n = numbers[k];
        const NumberEntry* prev = k ? &numbers[k - 1] : nullptr;
        const bool same = prev
            && (prev->isWhole && n.isWhole ? prev->whole == n.whole : prev->value == n.value);
        if (!same)
            ++rank;
        result.ranks[n.at] = rank;
    }

    // Texts after every number, in case-folded order.
    std::u32string folded;
    std::vector<std::size_t> starts;
    starts.reserve(texts.size() + 1);
    for (const QString& text : texts) {
        starts.push_back(folded.size());
        appendFolded(text, folded);
    }
    starts.push_back(folded.size());
    const auto foldedText = [&](std::uint32_t id) {
        return std::u32string_view(folded).substr(starts[id], starts[id + 1] - starts[id]);
    };
    std::vector<std::uint32_t> byOrder(texts.size());
    for (std::uint32_t id = 0; id < byOrder.size(); ++id)
        byOrder[id] = id;
    std::sort(byOrder.begin(), byOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return foldedText(a) < foldedText(b); });
    std::vector<std::uint32_t> textRank(texts.size());
    for (std::size_t k = 0; k < byOrder.size(); ++k) {
        if (k == 0 || foldedText(byOrder[k - 1]) != foldedText(byOrder[k]))
            ++rank;
        textRank[byOrder[k]] = rank;
    }
    for (const auto& [at, id] : input.textEntries)
        result.ranks[at] = textRank[id];

    result.highest = rank;
    return result;
}

} // namespace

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
    // One per thread: a table may be read on a thread of its own.
    thread_local const QRegularExpression form(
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
