#include "WindowFit.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

void growToFitContent(QWidget* window, QWidget* content)
{
    QSize wanted = window->size().expandedTo(content->sizeHint());
    if (const QScreen* screen = window->screen()) {
        const QSize room = screen->availableGeometry().size()
                           - QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
        wanted = wanted.boundedTo(room);
    }
    if (wanted != window->size())
        window->resize(wanted);
}
