#include "WindowPlacement.h"

#include "FrameFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace WindowPlacement {

namespace {

// Decoration size last seen on a shown window; the guess for windows whose
// frame the window manager has not reported yet.
QMargins& knownDecoration()
{
    static QMargins margins;
    return margins;
}

QMargins decorationOf(const QWidget* window)
{
    if (window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        if (!margins.isNull())
            knownDecoration() = margins;
        return margins.isNull() ? knownDecoration() : margins;
    }
    return knownDecoration();
}

// Keeps one window's wanted frame and sets it right once the window manager
// has framed the window (its first show), and fits it into the screen at
// every show.
class Placer : public QObject
{
public:
    explicit Placer(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    static Placer* of(QWidget* window)
    {
        for (QObject* child : window->children()) {
            if (auto* placer = dynamic_cast<Placer*>(child))
                return placer;
        }
        return new Placer(window);
    }

    void want(const QRect& frame)
    {
        wanted_ = frame;
        apply();
        if (window_->isVisible())
            settleLater();
    }

    void keepInside() { keepInside_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Show) {
            if (keepInside_ && wanted_.isNull())
                wanted_ = frameOf(window_);
            if (!wanted_.isNull()) {
                apply();
                settleLater();
            }
        } else if (event->type() == QEvent::Hide) {
            // The next showing starts from where the user left the window.
            if (keepInside_)
                wanted_ = QRect();
        }
        return false;
    }

private:
    void apply()
    {
        QWidget* w = window_;
        if (!w)
            return;
        const QMargins margins = decorationOf(w);
        const QRect area = availableAreaFor(wanted_);
        QRect fitted = fitFrameInside(wanted_, area, w->size());
        // A window cannot be smaller than its content allows; it is then
        // placed so that as much of it as possible shows.
        const QSize least = w->minimumSize().grownBy(margins);
        if (least.width() > fitted.width() || least.height() > fitted.height()) {
            fitted.setSize(fitted.size().expandedTo(least));
            fitted.moveLeft(std::max(area.left(), std::min(fitted.left(), area.right() + 1 - fitted.width())));
            fitted.moveTop(std::max(area.top(), std::min(fitted.top(), area.bottom() + 1 - fitted.height())));
        }
        marginsUsed_ = margins;
        QRect client = fitted.marginsRemoved(margins);
        client.setSize(client.size().expandedTo(QSize(1, 1)));
        if (w->geometry() != client)
            w->setGeometry(client);
    }

    // The frame extents arrive from the window manager after the window is
    // mapped; look again then.
    void settleLater()
    {
        QTimer::singleShot(0, this, &Placer::settle);
        QTimer::singleShot(150, this, &Placer::settle);
    }

    // Only a frame that turned out other than guessed is set right; a window
    // the user (or the program) has moved since stays where it is.
    void settle()
    {
        if (window_ && window_->isVisible() && !wanted_.isNull() && decorationOf(window_) != marginsUsed_)
            apply();
    }

    QPointer<QWidget> window_;
    QRect wanted_;
    QMargins marginsUsed_;
    bool keepInside_ = false;
};

} // namespace

QRect availableAreaFor(const QRect& frame)
{
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect frameOf(const QWidget* window)
{
    if (!window->isVisible()) {
        const QMargins margins = knownDecoration();
        return window->geometry().marginsAdded(margins);
    }
    decorationOf(window); // remember the decoration for windows not shown yet
    return window->frameGeometry();
}

void placeFrame(QWidget* window, const QRect& frame)
{
    QRect wanted = frame;
    if (wanted.width() <= 0 || wanted.height() <= 0)
        wanted.setSize(frameOf(window).size());
    Placer::of(window)->want(wanted);
}

void keepInsideScreen(QWidget* window)
{
    Placer::of(window)->keepInside();
}

} // namespace WindowPlacement
