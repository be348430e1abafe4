#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal window in place of a person: polls until a modal
// widget is up, then hands it to `act` (which types, clicks or closes).
// `seen` counts how many modal windows were answered.
inline void answerNextModal(std::function<void(QWidget*)> act, int* seen = nullptr)
{
    // The timer belongs to the application, so one still waiting when the
    // test ends is freed with it rather than leaked.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act), seen]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        if (seen)
            ++*seen;
        act(modal);
    });
    poll->start();
}

// Keeps answering every modal window that comes up, until destroyed.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != last_) {
                last_ = modal;
                ++count_;
                act_(modal);
            } else if (!modal) {
                last_ = nullptr;
            }
        });
        timer_.start(10);
    }
    int count() const { return count_; }

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    QPointer<QWidget> last_;
    int count_ = 0;
};
