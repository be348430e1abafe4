#include "BoxedText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <cmath>

// The lines are placed as QPainter::drawText places them: on whole pixels,
// one font leading apart, laid out no further than the first line that
// reaches the box's bottom, aligned as a block, and cut at the box when they
// do not fit in it.
void BoxedText::lay(const QString& text, const QFont& font, const QSizeF& box, int flags, QTextOption::WrapMode wrap)
{
    layout_.reset();
    box_ = box;
    clipped_ = false;
    width_ = 0;
    // Nothing of it would show in an empty box.
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (!(flags & Qt::TextExpandTabs))
        shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const bool wrapped = flags & Qt::TextWordWrap;
    QTextOption option(Qt::AlignLeft); // the block is aligned below, as a whole
    if (wrapped)
        option.setWrapMode(wrap);
    else
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_ = std::make_unique<QTextLayout>(shown, font);
    layout_->setCacheEnabled(true);
    layout_->setTextOption(option);

    const qreal lineWidth = wrapped ? std::max<qreal>(0, box.width()) : 0x01000000;
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    layout_->beginLayout();
    for (;;) {
        QTextLine line = layout_->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        // The line's own height, not rounded up as QTextLine::height() is.
        height += line.ascent() + line.descent();
        width_ = std::max(width_, line.naturalTextWidth());
        if (height >= box.height())
            break;
    }
    layout_->endLayout();

    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = box.height() - height;
    else if (flags & Qt::AlignVCenter)
        y = (box.height() - height) / 2;
    // Each line is aligned on its own advance; whether the text is cut is
    // decided on the block of the widest line.
    qreal blockX = 0;
    if (flags & Qt::AlignRight)
        blockX = box.width() - width_;
    else if (flags & Qt::AlignHCenter)
        blockX = (box.width() - width_) / 2;
    lineAt_.clear();
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const qreal advance = layout_->lineAt(i).horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = box.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (box.width() - advance) / 2;
        lineAt_.append(QPointF(x, y));
    }
    clipped_ = !QRectF(QPointF(0, 0), box).contains(QRectF(QPointF(blockX, y), QSizeF(width_, height)));
}

void BoxedText::layWholeLines(const QString& text, const QFont& font, const QSizeF& box, QTextOption::WrapMode wrap)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    lay(text, font, box, flags, wrap);
    if (!layout_)
        return;
    int whole = 0;
    for (; whole < layout_->lineCount(); ++whole) {
        const QTextLine line = layout_->lineAt(whole);
        if (line.y() + line.ascent() + line.descent() > box.height())
            break;
    }
    const QString laidOut = layout_->text();
    const QTextLine last = layout_->lineAt(layout_->lineCount() - 1);
    const bool everything = whole == layout_->lineCount() && last.textStart() + last.textLength() >= laidOut.size();
    // Not even one whole line: the first one, cut at the box, says more
    // than nothing.
    if (everything || whole == 0)
        return;
    const int restFrom = layout_->lineAt(whole - 1).textStart();
    QString rest = laidOut.mid(restFrom);
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    const QString ending = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, box.width());
    lay(laidOut.left(restFrom) + ending, font, box, flags, wrap);
}

QStringList BoxedText::lines() const
{
    QStringList all;
    if (!layout_)
        return all;
    const QString text = layout_->text();
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        all.append(part);
    }
    return all;
}

void BoxedText::draw(QPainter& painter, const QPointF& topLeft) const
{
    if (!layout_)
        return;
    if (clipped_) {
        painter.save();
        painter.setClipRect(QRectF(topLeft, box_), Qt::IntersectClip);
    }
    for (int i = 0; i < lineAt_.size(); ++i)
        layout_->lineAt(i).draw(&painter, topLeft + lineAt_.at(i));
    if (clipped_)
        painter.restore();
}
