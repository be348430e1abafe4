#include "WindowPlacement.h"

#include "FrameFit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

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
        // Asked of the window system each time: the widget's own frame
        // geometry can lag behind the window manager's framing.
        QMargins margins;
        if (const QWindow* handle = window->windowHandle()) {
            margins = handle->frameMargins();
        } else {
            const QRect frame = window->frameGeometry();
            const QRect client = window->geometry();
            margins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        }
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

    static Placer* existing(const QWidget* window)
    {
        for (QObject* child : window->children()) {
            if (auto* placer = dynamic_cast<Placer*>(child))
                return placer;
        }
        return nullptr;
    }

    static Placer* of(QWidget* window)
    {
        if (Placer* placer = existing(window))
            return placer;
        return new Placer(window);
    }

    // The frame this placer put the window in, while the window is still
    // exactly where it was put: then that frame is what the window stands
    // in, even if the window manager has not told us its decoration.
    std::optional<QRect> placedFrame() const
    {
        if (window_ && !placedClient_.isNull() && window_->geometry() == placedClient_)
            return placed_;
        return std::nullopt;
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
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && settling_.isValid()
                   && settling_.elapsed() < 10000) {
            settle();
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
        placed_ = fitted;
        placedClient_ = w->geometry();
    }

    // The frame extents arrive from the window manager after the window is
    // mapped; look again then.
    // A busy start (the main window reads its database while it is first
    // shown) can delay them: look again as the window is moved or resized
    // by the window manager, and a few times over the next seconds. Only a
    // frame other than the one guessed is set right, so a window the user
    // moves meanwhile stays where it is put.
    void settleLater()
    {
        settling_.start();
        for (int delay : {0, 100, 300, 1000, 3000})
            QTimer::singleShot(delay, this, &Placer::settle);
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
    QRect placed_;       // the frame last given to the window
    QRect placedClient_; // and the client area that came of it
    QElapsedTimer settling_; // since the last placement of a shown window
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
    // Where it was put, if it has not moved since; otherwise the client
    // area grown by the decoration the window system reports.
    if (const Placer* placer = Placer::existing(window)) {
        if (const std::optional<QRect> placed = placer->placedFrame())
            return *placed;
    }
    return window->geometry().marginsAdded(decorationOf(window));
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
