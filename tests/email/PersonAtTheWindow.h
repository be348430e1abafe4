#pragma once

#include "ModalAnswer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Answers the window's modal windows as a person would: the password dialog with the
// next password of `passwords` (Cancel when none is left), ticking "Remember password"
// when `remember` says so and the box can be ticked; a message box with OK. Remembers
// what each showed.
class PersonAtTheWindow
{
public:
    explicit PersonAtTheWindow(QStringList passwords, bool remember = false)
        : passwords_(std::move(passwords)), remember_(remember), answerer_([this](QWidget* modal) { answer(modal); })
    {
    }

    int passwordDialogs = 0;
    QStringList problems;   // the password dialog's reason for asking again, each time
    QList<bool> rememberOffered; // the box "Remember password" could be ticked, each time
    QStringList rememberTips;    // the box's tooltip, each time
    QStringList boxes;      // the message boxes' texts

private:
    void answer(QWidget* modal)
    {
        if (modal->objectName() == QLatin1String("MailPasswordDialog")) {
            ++passwordDialogs;
            auto* problem = modal->findChild<QLabel*>(QStringLiteral("MailPasswordProblem"));
            problems << (problem && problem->isVisibleTo(modal) ? problem->text() : QString());
            auto* box = modal->findChild<QCheckBox*>(QStringLiteral("RememberPassword"));
            rememberOffered << (box && box->isVisibleTo(modal) && box->isEnabled());
            rememberTips << (box ? box->toolTip() : QStringLiteral("(no box)"));
            if (passwords_.isEmpty()) {
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            if (remember_ && box && box->isEnabled())
                box->click();
            QTest::keyClicks(modal->findChild<QLineEdit*>(QStringLiteral("MailPassword")), passwords_.takeFirst());
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
            return;
        }
        QFAIL(qPrintable(QStringLiteral("an unexpected window: ") + modal->objectName()));
    }

    QStringList passwords_;
    bool remember_ = false;
    ModalAnswerer answerer_;
};
