#include "BuiltinIcons.h"

#include "LazyIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace BuiltinIcons {

namespace {

// Every picture is drawn on a 64 x 64 design grid and scaled.
void drawBook(QPainter& p)
{
    p.setPen(QPen(QColor("#1b3550"), 3));
    p.setBrush(QColor("#2f5d8a"));
    p.drawRoundedRect(QRectF(12, 6, 40, 52), 4, 4);
    p.setBrush(QColor("#f4f1e8"));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(46, 10, 5, 44));
    p.setPen(QPen(QColor("#f4f1e8"), 3));
    p.drawLine(QPointF(20, 20), QPointF(40, 20));
    p.drawLine(QPointF(20, 28), QPointF(36, 28));
}

void drawCard(QPainter& p)
{
    p.setPen(QPen(QColor("#5a4a2a"), 3));
    p.setBrush(QColor("#f8edd0"));
    p.drawRoundedRect(QRectF(4, 12, 56, 40), 4, 4);
    p.setBrush(QColor("#2f5d8a"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 20, 14, 14));
    p.drawRoundedRect(QRectF(8, 36, 18, 10), 4, 4);
    p.setPen(QPen(QColor("#5a4a2a"), 3));
    p.drawLine(QPointF(30, 24), QPointF(54, 24));
    p.drawLine(QPointF(30, 32), QPointF(54, 32));
    p.drawLine(QPointF(30, 40), QPointF(48, 40));
}

void drawEnvelope(QPainter& p)
{
    p.setPen(QPen(QColor("#5c5c5c"), 3));
    p.setBrush(QColor("#ffffff"));
    p.drawRect(QRectF(4, 14, 56, 38));
    p.drawLine(QPointF(4, 14), QPointF(32, 36));
    p.drawLine(QPointF(60, 14), QPointF(32, 36));
    p.setBrush(QColor("#c0392b"));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(46, 18, 10, 8));
}

void drawCalendar(QPainter& p)
{
    p.setPen(QPen(QColor("#404040"), 3));
    p.setBrush(QColor("#ffffff"));
    p.drawRect(QRectF(8, 10, 48, 46));
    p.setBrush(QColor("#c0392b"));
    p.drawRect(QRectF(8, 10, 48, 12));
    p.setPen(QPen(QColor("#808080"), 2));
    for (int x = 20; x < 56; x += 12)
        p.drawLine(QPointF(x, 22), QPointF(x, 56));
    for (int y = 33; y < 56; y += 11)
        p.drawLine(QPointF(8, y), QPointF(56, y));
}

void drawNote(QPainter& p)
{
    QPainterPath sheet;
    sheet.moveTo(10, 6);
    sheet.lineTo(54, 6);
    sheet.lineTo(54, 44);
    sheet.lineTo(40, 58);
    sheet.lineTo(10, 58);
    sheet.closeSubpath();
    p.setPen(QPen(QColor("#8a7a1a"), 3));
    p.setBrush(QColor("#fff176"));
    p.drawPath(sheet);
    p.setPen(QPen(QColor("#8a7a1a"), 2));
    for (int y = 18; y <= 38; y += 10)
        p.drawLine(QPointF(16, y), QPointF(48, y));
}

QPixmap draw(Kind kind, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Keep the drawing square and centred in the requested box.
    const qreal side = qMin(size.width(), size.height());
    p.translate((size.width() - side) / 2.0, (size.height() - side) / 2.0);
    p.scale(side / 64.0, side / 64.0);
    switch (kind) {
    case Kind::AddressBook: drawBook(p); break;
    case Kind::Addresses: drawCard(p); break;
    case Kind::EMail: drawEnvelope(p); break;
    case Kind::Schedule: drawCalendar(p); break;
    case Kind::Note: drawNote(p); break;
    }
    return pixmap;
}

} // namespace

// The resolutions each tree picture is drawn at, when first asked for: the
// trees and page buttons show 16-pixel pictures, the 32-pixel one serves
// twice the pixel ratio. They size no control.
constexpr std::initializer_list<int> treePictureSides{16, 32};

QIcon treeIcon(Kind kind)
{
    // The same pictures stand beside every book, schedule and note and on
    // the pages' buttons, which start on hidden pages: each drawn once, in
    // the size shown, when first shown.
    static LazyIcon::KeptIcons icons(5);
    return icons.get(static_cast<std::size_t>(kind), [kind] {
        return LazyIcon::fromSquares(treePictureSides, [kind](int side) { return draw(kind, QSize(side, side)); });
    });
}

QPixmap commandPicture(Kind kind, const QSize& size)
{
    return draw(kind, size);
}

} // namespace BuiltinIcons
