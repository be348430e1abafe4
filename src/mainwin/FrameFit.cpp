/*
 * Fits a stored frame onto a screen area one axis at a time, width and left through fitSpan, then
 * height and top; the QRect form widens its values to 64 bits and goes the same way.
 */
#include "FrameFit.h"

#include <algorithm>
#include <climits>

namespace {

// One axis: the span [start, start + length) moved and shrunk into
// [areaStart, areaStart + areaLength).
void fitSpan(qint64& start, qint64& length, qint64 areaStart, qint64 areaLength, qint64 fallback)
{
    // A zero or negative length takes the fallback, or the whole area when the fallback is not
    // positive either.
    if (length <= 0)
        length = fallback > 0 ? fallback : areaLength;
    length = std::min(length, areaLength);
    // Clamping start to [areaStart, areaStart + areaLength - length] moves it the least: in an
    // area 0..1920, a 500-wide span at 1800 moves to 1420.
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QRect fitStoredFrameInside(qint64 left, qint64 top, qint64 width, qint64 height, const QRect& area,
                           const QSize& fallbackSize)
{
    if (area.isEmpty()) {
        return QRect(int(std::clamp<qint64>(left, INT_MIN / 4, INT_MAX / 4)),
                     int(std::clamp<qint64>(top, INT_MIN / 4, INT_MAX / 4)),
                     int(std::clamp<qint64>(width, 0, INT_MAX / 4)),
                     int(std::clamp<qint64>(height, 0, INT_MAX / 4)));
    }
    fitSpan(left, width, area.x(), area.width(), fallbackSize.width());
    fitSpan(top, height, area.y(), area.height(), fallbackSize.height());
    return QRect(int(left), int(top), int(width), int(height));
}

QRect fitFrameInside(const QRect& frame, const QRect& area, const QSize& fallbackSize)
{
    return fitStoredFrameInside(frame.x(), frame.y(), frame.width(), frame.height(), area, fallbackSize);
}
