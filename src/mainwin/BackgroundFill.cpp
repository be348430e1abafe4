/*
 * Paints a brush over a widget before the widget paints itself. An event filter that is a child of
 * the widget catches the widget's paint events. set() either creates that child or updates the one
 * already there, so repeated calls never add a second filter.
 */
#include "BackgroundFill.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

BackgroundFill::BackgroundFill(QWidget* widget)
    : QObject(widget)
{
    // Parented to the widget, the filter is deleted together with it.
    widget->installEventFilter(this);
}

void BackgroundFill::set(QWidget* widget, const QBrush& brush, Picture picture)
{
    // An existing direct child is reused, so the newer brush replaces the older one.
    auto* fill = widget->findChild<BackgroundFill*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fill)
        fill = new BackgroundFill(widget);
    fill->brush_ = brush;
    fill->picture_ = picture;
    widget->update();
}

bool BackgroundFill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == parent()) {
        auto* widget = static_cast<QWidget*>(watched);
        {
            // The painter lives in its own scope so it ends before the widget's own painting
            // starts on the same surface.
            QPainter painter(widget);
            painter.fillRect(widget->rect(), brush_);
        }
        // Returning true consumes the paint event, so the widget never paints over the brush.
        return picture_ == Picture::Replaced;
    }
    return QObject::eventFilter(watched, event);
}
