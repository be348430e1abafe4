#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

class QFont;
class QPainter;

// A text laid out once and drawn many times. It breaks into the same lines,
// stands in the same place and is cut at the same box as when
// QPainter::drawText draws it in a box of that size with the same flags,
// without shaping the text again at every paint.
class BoxedText
{
public:
    // `flags`: one of Qt::AlignLeft, AlignRight, AlignHCenter, one of
    // Qt::AlignTop, AlignVCenter, AlignBottom; Qt::TextWordWrap to break
    // lines at `wrap`'s places and Qt::TextExpandTabs to keep tabs (as
    // drawText with a QTextOption of that wrap mode does).
    void lay(const QString& text, const QFont& font, const QSizeF& box, int flags,
             QTextOption::WrapMode wrap = QTextOption::WordWrap);
    // The text from the box's top left corner, broken at `wrap`'s places,
    // in as many whole lines as the box holds: when the rest does not fit,
    // the last line shown ends in "…" instead of a line cut in half.
    void layWholeLines(const QString& text, const QFont& font, const QSizeF& box,
                       QTextOption::WrapMode wrap = QTextOption::WordWrap);
    // Draws the text in the box whose top left corner is `topLeft`, in the
    // painter's pen.
    void draw(QPainter& painter, const QPointF& topLeft) const;
    // The width of its longest line.
    qreal width() const { return width_; }
    bool isEmpty() const { return !layout_; }
    // The text of each line laid out.
    QStringList lines() const;

private:
    std::unique_ptr<QTextLayout> layout_;
    QSizeF box_;
    QList<QPointF> lineAt_; // each line's place in the box
    bool clipped_ = false;
    qreal width_ = 0;
};
