#pragma once

#include "ModalAnswer.h"
#include "TempDir.h"
#include "app/TGlobals.h"
#include "data/DatabaseFile.h"
#include "data/SqlConnection.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>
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

} // namespace recordtest
