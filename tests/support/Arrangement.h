#pragma once

#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

// Checks that a window built with layouts keeps its designed arrangement:
// the order and alignment of its controls and their designed sizes as the
// least they get, whatever the font makes of the exact positions.
namespace Arrangement {

inline QRect inWindow(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// What is wrong, if anything, with `widgets` standing left to right in this
// order on one line (the same top), none overlapping the next, each at least
// `minimum` large.
inline QStringList rowInOrder(const QList<QWidget*>& widgets, QSize minimum = QSize())
{
    QStringList wrong;
    for (int i = 0; i < widgets.size(); ++i) {
        const QRect r = inWindow(widgets[i]);
        if (r.width() < minimum.width() || r.height() < minimum.height())
            wrong << QStringLiteral("%1 is only %2 x %3").arg(widgets[i]->objectName()).arg(r.width()).arg(r.height());
        if (i == 0)
            continue;
        const QRect before = inWindow(widgets[i - 1]);
        if (r.top() != before.top())
            wrong << widgets[i]->objectName() + QStringLiteral(" is not level with ") + widgets[i - 1]->objectName();
        if (r.left() <= before.right())
            wrong << widgets[i]->objectName() + QStringLiteral(" is not right of ") + widgets[i - 1]->objectName();
    }
    return wrong;
}

// What is wrong, if anything, with `widgets` standing one below the other
// in this order.
inline QStringList columnInOrder(const QList<QWidget*>& widgets)
{
    QStringList wrong;
    for (int i = 1; i < widgets.size(); ++i) {
        if (inWindow(widgets[i]).top() <= inWindow(widgets[i - 1]).bottom())
            wrong << widgets[i]->objectName() + QStringLiteral(" is not below ") + widgets[i - 1]->objectName();
    }
    return wrong;
}

} // namespace Arrangement
