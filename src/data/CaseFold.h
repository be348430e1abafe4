#pragma once

#include <QString>
#include <string_view>

struct sqlite3;

// Text compared ignoring letter case the way the cursor orders and filters
// it (QString::compare with Qt::CaseInsensitive: every character
// case-folded, not only ASCII letters), on the UTF-8 the file holds. Plain
// ASCII texts, nearly all of them, are compared without decoding.
namespace casefold {

// Negative, 0 or positive.
int compareUtf8(std::string_view a, std::string_view b);
bool equalsIgnoringCase(std::string_view utf8, const QString& text);

// The collation "UNICODE_NOCASE" on a connection, so that a statement's
// "= ? COLLATE UNICODE_NOCASE" keeps exactly the rows the cursor's own
// filter keeps. Throws DbError when the engine refuses it.
void installCollation(sqlite3* db);
inline constexpr const char* collationName = "UNICODE_NOCASE";

} // namespace casefold
