#pragma once

#include <QRect>
#include <QSize>

// Where a top-level window's frame goes on the desktop, as a plain rule the
// tests can call without windows. Stored positions and sizes come from a
// text file the user may edit, so they can be anything: off the screen,
// negative, or far larger than any screen (a 12000 x 12000 window takes
// hundreds of megabytes just to paint).

// `frame` (outer geometry, title bar and borders included) brought inside
// `area` (the available part of a screen): a width or height that is not
// positive takes `fallbackSize`; a size larger than the area shrinks to it;
// then the rectangle moves the least distance that puts it wholly inside.
// An empty `area` (no screen known) leaves `frame` as it is.
QRect fitFrameInside(const QRect& frame, const QRect& area, const QSize& fallbackSize);

// The same for four stored 32-bit values, which may be extreme enough to
// overflow QRect's arithmetic: left, top, width and height.
QRect fitStoredFrameInside(qint64 left, qint64 top, qint64 width, qint64 height, const QRect& area,
                           const QSize& fallbackSize);
