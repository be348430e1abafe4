#pragma once

#include "app/TGlobals.h"

#include <QColor>
#include <QString>

// Turns the program's colour values into colours the desktop can paint with.
// An RGB value is stored 0x00BBGGRR. A value whose top byte is 0xFF is a
// system colour 0xFF0000nn: nn is the classic system colour index (0 scroll
// bar ... 30 menu bar), taken from the application palette as it is at the
// time of the call, so the program follows the desktop theme. Any other top
// byte is ignored and the low three bytes are read as RGB.

// System colours with an index the table does not know give the palette's
// Window colour.
QColor toQColor(TColor c);

// "#rrggbb" for style sheets.
QString toCss(TColor c);

// The RGB value of `color` (never a system colour; alpha is dropped).
TColor fromQColor(const QColor& color);
