#include "RecordIcons.h"

#include "mainwin/LazyIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace RecordIcons {

namespace {

const std::array<const char*, 12> themeNames = {
    "go-first", "go-previous", "go-next", "go-last", "list-add", "list-remove",
    "document-edit", "document-save", "dialog-cancel", "edit-find", "help-contents", "insert-image",
};

bool themeHasAll()
{
    static const bool all = [] {
        for (const char* name : themeNames) {
            if (!QIcon::hasThemeIcon(QLatin1String(name)))
                return false;
        }
        return true;
    }();
    return all;
}

QPolygonF triangle(double tipX, double baseX, double top, double bottom)
{
    const double middle = (top + bottom) / 2;
    return QPolygonF({QPointF(tipX, middle), QPointF(baseX, top), QPointF(baseX, bottom)});
}

// Draws on a 16 x 16 grid; the painter is scaled for larger sizes.
void draw(QPainter& p, Kind kind)
{
    const QColor ink(0x20, 0x30, 0x60);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (kind) {
    case Kind::First:
        p.drawRect(QRectF(3, 3, 2, 10));
        p.drawPolygon(triangle(5.5, 12.5, 3, 13));
        break;
    case Kind::Previous:
        p.drawPolygon(triangle(4, 11.5, 3, 13));
        break;
    case Kind::Next:
        p.drawPolygon(triangle(12, 4.5, 3, 13));
        break;
    case Kind::Last:
        p.drawRect(QRectF(11, 3, 2, 10));
        p.drawPolygon(triangle(10.5, 3.5, 3, 13));
        break;
    case Kind::Add:
        p.drawRect(QRectF(7, 3, 2.2, 10));
        p.drawRect(QRectF(3, 7, 10, 2.2));
        break;
    case Kind::Delete:
        p.drawRect(QRectF(3, 7, 10, 2.2));
        break;
    case Kind::Edit: {
        // A pencil lying from the bottom left to the top right.
        p.save();
        p.translate(8, 8);
        p.rotate(-45);
        p.setBrush(QColor(0xd0, 0x90, 0x20));
        p.drawRect(QRectF(-4, -1.6, 8, 3.2));
        p.setBrush(ink);
        p.drawRect(QRectF(4, -1.6, 2, 3.2));
        p.drawPolygon(QPolygonF({QPointF(-4, -1.6), QPointF(-7, 0), QPointF(-4, 1.6)}));
        p.restore();
        break;
    }
    case Kind::Save: {
        QPen pen(QColor(0x10, 0x70, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    }
    case Kind::Cancel: {
        QPen pen(QColor(0xa0, 0x10, 0x10), 2.4, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    case Kind::Find: {
        QPen pen(ink, 1.8);
        p.setPen(pen);
        p.setBrush(QColor(0xe8, 0xf0, 0xff));
        p.drawEllipse(QRectF(2.5, 2.5, 7.5, 7.5));
        pen.setWidthF(2.6);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
        break;
    }
    case Kind::Help: {
        p.setBrush(QColor(0x20, 0x50, 0xb0));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::white);
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Kind::Picture:
        p.setBrush(QColor(0xe8, 0xf0, 0xff));
        p.setPen(QPen(ink, 1.2));
        p.drawRect(QRectF(2, 3, 12, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x90, 0x40));
        p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(7, 7), QPointF(10, 10), QPointF(13, 12)}));
        p.setBrush(QColor(0xe0, 0xb0, 0x20));
        p.drawEllipse(QRectF(9.5, 4.5, 2.5, 2.5));
        break;
    }
}

int drawnCount = 0;

} // namespace

QPixmap picture(Kind kind, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p, kind);
    ++drawnCount;
    return pixmap;
}

// The resolutions each toolbar picture is drawn at, when first asked for:
// the toolbar shows 18-pixel pictures, so the toolkit takes the 20-pixel one
// (the 40-pixel one at twice the pixel ratio) and scales it; the smaller
// ones serve menus and narrower buttons. They size no control.
constexpr std::initializer_list<int> pictureSides{16, 20, 32, 40};

QIcon drawnIcon(Kind kind)
{
    // The record windows' toolbars all show the same pictures: made once
    // for the program's run, not again for every window.
    static LazyIcon::KeptIcons icons(themeNames.size());
    return icons.get(static_cast<std::size_t>(kind), [kind] {
        return LazyIcon::fromSquares(pictureSides, [kind](int side) { return picture(kind, side); });
    });
}

QIcon icon(Kind kind)
{
    if (themeHasAll())
        return QIcon::fromTheme(QLatin1String(themeNames[static_cast<std::size_t>(kind)]));
    return drawnIcon(kind);
}

int picturesDrawn()
{
    return drawnCount;
}

} // namespace RecordIcons
