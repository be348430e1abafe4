#pragma once

#include "LayoutChecks.h"
#include "ModalAnswer.h"
#include "TempDir.h"
#include "app/TGlobals.h"
#include "data/DatabaseFile.h"
#include "data/SqlConnection.h"
#include "records/RecordWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

// What the record window tests share: a fresh data folder with an empty
// database, rows put straight into the file, and message boxes answered in
// place of a person.
namespace recordtest {

// Globals as start-up leaves them for a window, on a new database file.
inline void prepareFolder(const TempDataDir& dir)
{
    Globals() = TGlobals{};
    Globals().AppDir = dir.path();
    Globals().DatabasePath = dir.file("Quillery.Mdb");
    const DatabaseFileStatus status = prepareDatabaseFile(dir.path());
    QCOMPARE(status.kind, DatabaseFileStatus::Created);
}

inline void exec(const TempDataDir& dir, const QString& sql, const std::vector<QVariant>& params = {})
{
    SqlConnection c(dir.file("Quillery.Mdb"), QString());
    c.query(sql, params);
}

inline std::vector<std::vector<QVariant>> rows(const TempDataDir& dir, const QString& sql)
{
    SqlConnection c(dir.file("Quillery.Mdb"), QString());
    return c.query(sql);
}

inline QStringList column(const TempDataDir& dir, const QString& sql)
{
    QStringList values;
    for (const auto& row : rows(dir, sql))
        values << row[0].toString();
    return values;
}

// Every message box shown while it lives: "caption|text" in order. Question
// boxes get `answer`; others their only button.
class Boxes
{
public:
    explicit Boxes(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer_(answer), answerer_([this](QWidget* modal) { take(modal); })
    {
    }
    const QStringList& seen() const { return seen_; }

private:
    void take(QWidget* modal)
    {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            seen_ << QStringLiteral("not a message box: ") + modal->objectName();
            return;
        }
        seen_ << box->windowTitle() + QLatin1Char('|') + box->text();
        QAbstractButton* button = box->button(answer_);
        if (!button)
            button = box->buttons().value(0);
        button->click();
    }

    QMessageBox::StandardButton answer_;
    QStringList seen_;
    ModalAnswerer answerer_;
};

template <typename T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}

inline void click(QWidget* window, const char* button)
{
    QToolButton* tool = child<QToolButton>(window, button);
    QVERIFY(tool);
    tool->click();
}

inline void trigger(QWidget* window, const char* action)
{
    QAction* found = window->findChild<QAction*>(QLatin1String(action));
    QVERIFY(found);
    found->trigger();
}

// Replaces what an entry holds as a user would: select everything, type.
inline void typeInto(QWidget* window, const char* entry, const QString& text)
{
    QLineEdit* e = child<QLineEdit>(window, entry);
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

inline QString textOf(QWidget* window, const char* entry)
{
    QLineEdit* e = child<QLineEdit>(window, entry);
    return e ? e->text() : QStringLiteral("<missing>");
}

// The named control `widget` belongs to (an editable combo box's own line
// entry counts as the combo box).
inline QString controlName(QWidget* widget)
{
    while (widget && widget->objectName().isEmpty())
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

// A user pressing Tab through the window: from its first control that takes
// the focus by Tab, round until the focus comes back there or leaves the
// window. The controls passed, in order.
inline QStringList tabThrough(QWidget* window)
{
    QWidget* top = window->window();
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top))
        return {QStringLiteral("not active")};
    QWidget* first = window->nextInFocusChain();
    while (first != window
           && !((first->focusPolicy() & Qt::TabFocus) && first->isVisible() && first->isEnabled()
                && window->isAncestorOf(first) && !first->focusProxy()))
        first = first->nextInFocusChain();
    if (first == window)
        return {QStringLiteral("nothing takes the focus")};
    first->setFocus(Qt::TabFocusReason);
    QStringList passed;
    for (int step = 0; step < 200; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !window->isAncestorOf(focused) || (step > 0 && focused == first))
            break;
        passed << controlName(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return passed;
}

// Tab through a record window on the row it opened on (in edit mode) and
// again after moving away and back (browse mode): every control named in
// `stops` takes the focus, the panel's scroller does not, and no edit
// starts. `alsoCheck` adds faults of the member window's own after each
// round. What went wrong, one line a fault.
inline QStringList tabThroughFaults(RecordWindow* window, const QStringList& stops,
                                    const std::function<QStringList()>& alsoCheck = {})
{
    QStringList faults;
    for (const bool moved : {false, true}) {
        const QString when = moved ? QStringLiteral("after a move: ") : QStringLiteral("as opened: ");
        if (moved) {
            click(window, "TNextBtn");
            click(window, "TPreviousBtn");
        }
        const TableCursor::State state = window->table().state();
        if (state != (moved ? TableCursor::State::Browse : TableCursor::State::Edit))
            faults << when + QStringLiteral("not in the expected mode before Tab");
        const QStringList passed = tabThrough(window);
        for (const QString& stop : stops)
            if (!passed.contains(stop))
                faults << when + QStringLiteral("not passed: ") + stop + QStringLiteral(" (passed: ")
                        + passed.join(QLatin1Char(' ')) + QLatin1Char(')');
        if (passed.contains(QStringLiteral("ClientScroller")))
            faults << when + QStringLiteral("the scroller takes the focus");
        if (window->table().state() != state)
            faults << when + QStringLiteral("the mode changed");
        if (window->table().modified())
            faults << when + QStringLiteral("the row changed");
        if (alsoCheck)
            for (const QString& fault : alsoCheck())
                faults << when + fault;
    }
    return faults;
}

// The type of every named control of `window`.
inline QMap<QString, QString> fontsOf(QWidget* window)
{
    QMap<QString, QString> fonts;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            fonts.insert(w->objectName(), w->font().toString());
    return fonts;
}

// Everything wrong with a record window that shows itself anew at every
// showing (FormShow applies the settings): in normal and in bold type, as
// it opens and made small; its type the same at a second showing; in bold
// type every label bold. The bold option is left as it was found.
inline QStringList recordLayoutFaults(QWidget* window)
{
    QStringList faults;
    TGlobals& g = Globals();
    const bool wasBold = g.UseBoldType;
    for (const bool bold : {false, true}) {
        const QString how = bold ? QStringLiteral("bold: ") : QStringLiteral("normal: ");
        g.UseBoldType = bold;
        window->hide();
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return {QStringLiteral("not shown")};
        const QMap<QString, QString> fonts = fontsOf(window);
        for (const QString& fault : LayoutChecks::layoutFaults(window) + LayoutChecks::layoutFaultsShrunk(window))
            faults << how + fault;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->property("colorRole").toString() == QLatin1String("label") && label->font().bold() != bold)
                faults << how + QStringLiteral("weight: ") + label->objectName();
        window->hide();
        window->show();
        QApplication::processEvents();
        const QMap<QString, QString> again = fontsOf(window);
        for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
            if (again.value(it.key()) != it.value())
                faults << how + QStringLiteral("type changed at the next showing: %1 %2 -> %3")
                                    .arg(it.key(), it.value(), again.value(it.key()));
    }
    g.UseBoldType = wasBold;
    return faults;
}

// Every entry, list, combo box, check box and memo on the panel is named for
// screen readers, and every label names a control.
inline QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    QWidget* panel = window->findChild<QWidget*>(QStringLiteral("Frame1"));
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (w->isHidden() && w->objectName() != QLatin1String("Edit2"))
            continue;
        const bool control = w->property("colorRole").toString() == QLatin1String("entry")
            || w->property("colorRole").toString() == QLatin1String("list") || qobject_cast<QAbstractButton*>(w);
        if (control && !w->objectName().isEmpty() && w->accessibleName().trimmed().isEmpty())
            unnamed << w->objectName();
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->property("colorRole").toString() == QLatin1String("label") && !label->buddy())
            unnamed << label->objectName() + QStringLiteral(" (no buddy)");
    }
    return unnamed;
}

} // namespace recordtest

