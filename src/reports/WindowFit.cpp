#include "WindowFit.h"

#include "mainwin/WindowPlacement.h"

#include <QWidget>

void growToFitContent(QWidget* window, QWidget* content)
{
    const QSize wanted = window->size().expandedTo(content->sizeHint());
    if (wanted != window->size())
        window->resize(wanted);
    // The frame, title bar and borders included, fitted into the screen's
    // free area: moved, and shrunk where the screen is smaller.
    if (window->isWindow()) {
        WindowPlacement::keepInsideScreen(window); // later showings start where the user left it
        WindowPlacement::placeFrame(window, WindowPlacement::frameOf(window));
    }
}
