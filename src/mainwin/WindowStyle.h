#pragma once

#include "app/TGlobals.h"

#include <QString>

class QWidget;

// Style sheets that colour the windows from the colours in TGlobals. A panel
// that takes the window's gradient carries the dynamic property
// "gradientPanel" = true; everything else is coloured by its kind.
namespace WindowStyle {

// A top-to-bottom gradient for a style sheet's background.
QString gradient(TColor start, TColor end);

// The colours every dialog and child window takes: the selection colours on
// the window and its gradient panels and labels, the entry colours on entry
// fields, the list colours on lists, the button colours on push buttons.
QString selectionWindowSheet(const TGlobals& g);

// Colours `window` as above and sets the fonts of its labels, entries, lists
// and buttons bold or normal from UseBoldType.
void applySelectionColors(QWidget* window, const TGlobals& g);

// Marks `panel` as one that takes the window's gradient.
void markGradientPanel(QWidget* panel);

// Bold or normal type on `widget` alone (its children follow unless they set
// their own font).
void setBold(QWidget* widget, bool bold);

} // namespace WindowStyle
