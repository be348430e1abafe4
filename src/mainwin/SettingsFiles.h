#pragma once

#include "app/TGlobals.h"

#include <QString>
#include <cstdint>

// The main window's own geometry, which travels through lines 5 to 8 of
// "Options.INI". It belongs to the main window, not to TGlobals.
struct StoredGeometry
{
    std::int32_t StoredLeft = 0, StoredTop = 0, StoredHeight = 0, StoredWidth = 0;
};

// The colour file "Colors.Ini" (21 lines, one colour a line in signed decimal)
// and the option file "Options.INI" (27 lines: names, geometry, e-mail
// addresses, flags). A missing, short or malformed file is never an error: the
// defaults, and whatever was read before the problem, stay in force. A write
// goes through a temporary copy, so one that fails leaves the old file as it
// was (a folder that refuses the copy gets the file written in place).
// Nothing here throws or reports; the bool results say whether the whole file
// was read or written, and the program is free to ignore them.
//
// Numbers in both files: blanks, tabs and line ends before a number are
// skipped; the number runs up to the next blank, tab or line end, and the rest
// of its line is skipped. It is an optionally signed decimal integer in the
// 32-bit signed range, or, after the optional sign, "$" and one to eight
// significant hexadecimal digits of either case. A hexadecimal number is a
// 32-bit pattern ("$FF000003" is the system colour 0xFF000003, "$FFFFFFFF" is
// -1) and a minus sign negates that pattern in two's complement ("-$1" is -1).
// Anything else, such as "12abc", "0x1F", "$" or "99999999999", is malformed
// and stops the read. Where a number is due at the end of the file it reads as
// 0; a text line due there reads as empty text.
//
// Files are UTF-8 (a leading byte-order mark is ignored); lines are read
// ending in CR LF or LF and written ending in CR LF. A text line is the whole
// line, blanks included. Paths are resolved with resolveFileName, so the
// names are found in whatever letter case they have on disk.

void SetDefaultColors(TGlobals& g);
// Leaves ShowTipsAtStart alone: it is false until the option file says
// otherwise.
void SetDefaultOptions(TGlobals& g);

bool ReadColorFile(TGlobals& g, const QString& path);
bool WriteColorFile(const TGlobals& g, const QString& path);

// Empties CurrentAddressBook first, whether or not the file can be read.
bool ReadOptionFile(TGlobals& g, const QString& path, StoredGeometry& geometry);
// A line break inside a text field is written as a blank, so the file always
// keeps its 27 lines and every later value stays on its own line.
bool WriteOptionFile(const TGlobals& g, const QString& path, const StoredGeometry& geometry);
