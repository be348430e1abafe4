#include "CaseFold.h"

#include "DbError.h"

#include <algorithm>
#include <sqlite3.h>

namespace casefold {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

unsigned char lowered(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

int compareAscii(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = lowered(a[i]);
        const unsigned char y = lowered(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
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

int compareUtf8(std::string_view a, std::string_view b)
{
    if (a == b)
        return 0;
    if (isAscii(a) && isAscii(b))
        return compareAscii(a, b);
    const int c = QString::compare(decoded(a), decoded(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool equalsIgnoringCase(std::string_view utf8, const QString& text)
{
    if (isAscii(utf8)) {
        // Texts are compared unit by unit and then by length, so an ASCII
        // text equals only a text of as many UTF-16 units.
        if (static_cast<qsizetype>(utf8.size()) != text.size())
            return false;
        bool ascii = true;
        for (qsizetype i = 0; i < text.size() && ascii; ++i) {
            const char16_t unit = text[i].unicode();
            if (unit >= 0x80)
                ascii = false;
            else if (lowered(static_cast<char>(unit)) != lowered(utf8[static_cast<std::size_t>(i)]))
                return false;
        }
        if (ascii)
            return true;
    }
    return QString::compare(decoded(utf8), text, Qt::CaseInsensitive) == 0;
}

void installCollation(sqlite3* db)
{
    if (sqlite3_create_collation_v2(db, collationName, SQLITE_UTF8, nullptr, collate, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
}

} // namespace casefold
