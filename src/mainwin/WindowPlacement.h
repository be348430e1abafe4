#pragma once

#include <QRect>

class QWidget;

// Placement of top-level windows (the main window, dialogs, the help viewer,
// the record windows): what is stored and restored is always the window's
// FRAME (title bar and borders included), and a window always opens inside
// the available area of a screen, moved and shrunk when needed.
//
// Before a window is first shown the window manager has not yet told us how
// large its frame is; the frame size seen on other windows is used as a
// guess, and the placement is set right once the window is on the screen.
namespace WindowPlacement {

// The available geometry (without panels and docks) of the screen that holds
// the centre of `frame`, or of the primary screen when none does. Empty when
// there is no screen at all.
QRect availableAreaFor(const QRect& frame);

// The window's frame geometry: what to store, and what placeFrame takes back.
QRect frameOf(const QWidget* window);

// Puts the window's frame at `frame`, fitted inside the available area of its
// screen (fitFrameInside; `frame` with no size keeps the window's own size).
// Works on hidden and shown windows alike.
void placeFrame(QWidget* window, const QRect& frame);

// From now on, whenever the window is shown its frame is fitted inside the
// available area of its screen: a window at designed coordinates or at a
// remembered place that no longer fits comes back whole. Call once, e.g. in
// the constructor.
void keepInsideScreen(QWidget* window);

} // namespace WindowPlacement
