#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Answers the next modal window in place of a person: polls until a modal
// widget is up, then hands it to `act` (which types, clicks or closes).
// `seen` counts how many modal windows were answered.
inline void answerNextModal(std::function<void(QWidget*)> act, int* seen = nullptr)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), seen, poll]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (seen)
                ++*seen;
            act(modal);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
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
