#pragma once

#include "app/TGlobals.h"

#include <QBrush>
#include <QList>
#include <QString>

#include <functional>

class QAbstractScrollArea;
class QLabel;
class QObject;
class QWidget;

// Style sheets that colour the windows from the colours in TGlobals. A panel
// that takes the window's gradient carries the dynamic property
// "gradientPanel" = true; everything else is coloured by its kind.
namespace WindowStyle {

// A top-to-bottom gradient for a style sheet's background.
QString gradient(TColor start, TColor end);
// The same gradient as a brush, spanning whatever it fills.
QBrush gradientBrush(TColor start, TColor end);

// A push button's face: from the start colour to the end colour and back,
// the lower half mirroring the upper. The hover face swaps the two.
QString buttonFace(TColor start, TColor end);
QString buttonHoverFace(TColor start, TColor end);

// The colours every dialog and child window takes: the selection colours on
// the window and its gradient panels and labels, the entry colours on entry
// fields, the list colours on lists, the button colours on push buttons.
QString selectionWindowSheet(const TGlobals& g);

// Colours `window` as above and sets the fonts of its labels, entries, lists
// and buttons bold or normal from UseBoldType.
void applySelectionColors(QWidget* window, const TGlobals& g);

// Marks `panel` as one that takes the window's gradient.
void markGradientPanel(QWidget* panel);

// The scroll bars of `area` in the desktop's colours, whatever colours the
// area itself is given: a palette set on a field would otherwise reach them.
void keepDesktopScrollBars(QAbstractScrollArea* area);

// Bold or normal type on `widget` alone (its children follow unless they set
// their own font).
void setBold(QWidget* widget, bool bold);

// A style sheet for a tab widget and its tab bar: every tab runs from `start`
// to `end` with `text` captions; the tab under the mouse runs the other way
// and takes a border in `text`, so it stands out.
QString tabSheet(TColor start, TColor end, TColor text);

// Narrows the type of `labels`, all alike, until the longest text fits in its
// label: first a condensed face, then a smaller size. Layouts drawn for a
// small fixed dialog font leave some labels too little room for the desktop's
// larger default font. Call it after bold or normal type is set; every call
// starts again from the labels' unnarrowed type.
void condenseToFit(const QList<QLabel*>& labels);

// Open windows follow new colours and type at once: `restyle` runs, for as
// long as `owner` lives, each time settingsApplied() is called (the settings
// dialog calls it when it is confirmed).
void onSettingsApplied(QObject* owner, std::function<void()> restyle);
void settingsApplied();

} // namespace WindowStyle
