/*
 * Paints the progress bar by hand, in a fixed order: the background colour, a one-pixel bevel, a
 * gradient chunk as wide as the value's share of the range, then the bar's text on top. setColors
 * only stores the two colours and asks for a repaint, and paintEvent reads them on every paint.
 */
#include "FillBar.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

// The bevel: dark above and to the left, light below and to the right.
const QColor shadowGrey(0x80, 0x80, 0x80);
const QColor lightEdge(0xff, 0xff, 0xff);
const QColor fillStart(0x46, 0x82, 0xb4); // steel blue
const QColor fillEnd(0xc0, 0xc0, 0xc0);   // silver

} // namespace

FillBar::FillBar(QWidget* parent)
    : QProgressBar(parent)
{
}

void FillBar::setColors(const QColor& background, const QColor& text)
{
    background_ = background;
    text_ = text;
    update();
}

void FillBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect whole = rect();
    painter.fillRect(whole, background_);
    painter.fillRect(QRect(whole.left(), whole.top(), whole.width(), 1), shadowGrey);
    painter.fillRect(QRect(whole.left(), whole.top(), 1, whole.height()), shadowGrey);
    // The light edges start one pixel in, so the dark top and left lines keep the corners they
    // share with them.
    painter.fillRect(QRect(whole.left() + 1, whole.bottom(), whole.width() - 1, 1), lightEdge);
    painter.fillRect(QRect(whole.right(), whole.top() + 1, 1, whole.height() - 1), lightEdge);

    const QRect inside = whole.adjusted(1, 1, -1, -1);
    // The range is taken in 64 bits so that maximum minus minimum cannot overflow an int. An empty
    // range paints half filled. For example, range 0 to 200, value 50 and an inside width of 100
    // give 0.25 and a 25-pixel chunk.
    const qint64 span = qint64(maximum()) - minimum();
    const double filled = span > 0 ? double(qint64(value()) - minimum()) / double(span) : 0.5;
    const int fillWidth = static_cast<int>(inside.width() * std::clamp(filled, 0.0, 1.0));
    if (fillWidth > 0) {
        const QRect chunk(inside.left(), inside.top(), fillWidth, inside.height());
        QLinearGradient fill(chunk.topLeft(), chunk.topRight());
        fill.setColorAt(0, fillStart);
        fill.setColorAt(1, fillEnd);
        painter.fillRect(chunk, fill);
    }
    if (isTextVisible()) {
        painter.setPen(text_);
        // Centred right of the dark edges, as the bar has always shown it.
        painter.drawText(whole.adjusted(1, 1, 0, -1), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}
