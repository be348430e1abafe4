#include "ColorBox.h"

#include "SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

ColorBox::ColorBox(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ColorBox::setColor(TColor color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
}

void ColorBox::paintEvent(QPaintEvent* event)
{
    {
        // A system colour is looked up at each paint, so the box follows a
        // change of desktop theme as the windows do.
        QPainter painter(this);
        painter.fillRect(contentsRect(), toQColor(color_));
    }
    QFrame::paintEvent(event);
}

void ColorBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}
