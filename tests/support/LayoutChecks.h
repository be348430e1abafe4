#pragma once

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

// Checks that a window laid out at fixed positions still fits the desktop's
// font: every text inside its control, no two controls on top of each other.

namespace LayoutChecks {

inline bool insideCalendar(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

// "name: text" for each label or button under `root` whose text does not fit.
inline QStringList clippedTexts(QWidget* root)
{
    QStringList clipped;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (insideCalendar(w))
            continue;
        const QFontMetrics metrics(w->font());
        QString text;
        bool fits = true;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            if (text.isEmpty())
                continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 10000)),
                                                      flags, text);
            fits = needed.width() <= room.width() && needed.height() <= room.height();
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            text = check->text();
            fits = check->sizeHint().width() <= check->width()
                   && check->sizeHint().height() <= check->height();
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            text = button->text();
            // Room for the caption inside the button's padding and border.
            fits = metrics.horizontalAdvance(text) + 14 <= button->width()
                   && metrics.height() + 6 <= button->height();
        } else {
            continue;
        }
        if (!fits)
            clipped << w->objectName() + QStringLiteral(": ") + text;
    }
    return clipped;
}

// "a / b" for each pair of shown children of `parent` whose rectangles meet.
inline QStringList overlappingChildren(QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            children << w;
    QStringList pairs;
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j)
            if (children[i]->geometry().intersects(children[j]->geometry()))
                pairs << children[i]->objectName() + QStringLiteral(" / ") + children[j]->objectName();
    return pairs;
}

} // namespace LayoutChecks
