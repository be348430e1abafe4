#include "CaseFold.h"

#include "DbError.h"

#include <algorithm>
#include <sqlite3.h>

namespace casefold {

namespace {

constexpr unsigned char firstNonAscii = 0x80;

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < firstNonAscii; });
}

unsigned char lowered(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

QString decoded(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int collate(void*, int aBytes, const void* a, int bBytes, const void* b)
{
    return compareUtf8(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(aBytes)),
                       std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(bBytes)));
}

} // namespace

// Texts compare like their case-folded UTF-16 units, one by one and then by
// length. While both texts are ASCII, a unit is a byte and folding it is
// lowering it, so the first ASCII letters that differ decide, and a text
// that ends first is the smaller whatever follows in the other. Only a text
// that reaches a character outside ASCII before that needs decoding.
int compareUtf8(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (static_cast<unsigned char>(a[i]) >= firstNonAscii || static_cast<unsigned char>(b[i]) >= firstNonAscii) {
            const int c = QString::compare(decoded(a.substr(i)), decoded(b.substr(i)), Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        const unsigned char x = lowered(a[i]);
        const unsigned char y = lowered(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool equalsIgnoringCase(std::string_view utf8, const QString& text)
{
    // As above: while both are ASCII, a byte stands for a UTF-16 unit.
    const std::size_t common = std::min(utf8.size(), static_cast<std::size_t>(text.size()));
    std::size_t i = 0;
    for (; i < common; ++i) {
        const char16_t unit = text[static_cast<qsizetype>(i)].unicode();
        if (static_cast<unsigned char>(utf8[i]) >= firstNonAscii || unit >= firstNonAscii)
            break;
        if (lowered(utf8[i]) != lowered(static_cast<char>(unit)))
            return false;
    }
    if (i == common && utf8.size() == static_cast<std::size_t>(text.size()))
        return true;
    // One ran out, or a character outside ASCII came: the rest decides. Two
    // ASCII rests of different lengths never match.
    const QStringView rest = QStringView(text).mid(static_cast<qsizetype>(i));
    if (isAscii(utf8.substr(i)) && std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.unicode() < firstNonAscii; }))
        return false;
    return QString::compare(decoded(utf8.substr(i)), rest, Qt::CaseInsensitive) == 0;
}

void installCollation(sqlite3* db)
{
    if (sqlite3_create_collation_v2(db, collationName, SQLITE_UTF8, nullptr, collate, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
}

} // namespace casefold
