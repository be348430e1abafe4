#include "LetterTabs.h"

#include <QPainter>

namespace {

const QColor lineGrey(0x80, 0x80, 0x80);
constexpr int sideRoom = 5; // between the side lines and the letter

} // namespace

LetterTabs::LetterTabs(QWidget* parent)
    : QTabBar(parent)
{
}

void LetterTabs::setColors(const Colors& colors)
{
    colors_ = colors;
    update();
}

QSize LetterTabs::tabSizeHint(int index) const
{
    if (measuredFont_ != font()) {
        measuredFont_ = font();
        widths_.clear();
    }
    const QString text = tabText(index);
    auto found = widths_.constFind(text);
    if (found == widths_.constEnd())
        found = widths_.insert(text, fontMetrics().size(Qt::TextShowMnemonic, text).width());
    // The letter, the room each side and one line; the next tab's line is
    // this one's right side. Above and below the letter a pixel, and the
    // line along the foot.
    return {found.value() + 2 * sideRoom + 1, fontMetrics().height() + 3};
}

QSize LetterTabs::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

QRect LetterTabs::boxOf(int index) const
{
    return tabRect(index).adjusted(0, 0, 1, 0);
}

void LetterTabs::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors_.strip);
    painter.setPen(colors_.text);
    for (int i = 0; i < count(); ++i) {
        const QRect box = boxOf(i);
        painter.fillRect(box, i == currentIndex() ? colors_.selected : colors_.strip);
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), lineGrey);
        painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), lineGrey);
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), lineGrey);
        const QRect letter = box.adjusted(1 + sideRoom, 1, -1 - sideRoom, -2);
        painter.drawText(letter, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
    }
}
