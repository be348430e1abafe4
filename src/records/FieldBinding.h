#pragma once

#include "data/DbError.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TableCursor;

// An entry holds text its field cannot take (a date entry with text that is
// not a date, a number entry with text that is not a number). Raised when the
// row is about to be written, so the write stops and the user's text stays.
class EntryError : public DbError
{
public:
    EntryError(const QString& message, QWidget* entry) : DbError(message), entry_(entry) {}
    QWidget* entry() const { return entry_; }

private:
    QPointer<QWidget> entry_;
};

// Binds controls to the fields of one table cursor's current row, the way
// the record windows use them:
//
// - refresh() shows the current row in every control; the window calls it
//   after every move, post, cancel and open.
// - Typing into a control puts the row into edit mode (cursor.edit(), which
//   on an empty table starts a new row) and writes the field at once; the
//   other controls then show the row again, since starting a row may have
//   set fields of its own.
// - Telephone entries show and take "(###) ###-####"; date entries show the
//   user's short date. Text that a date or number field cannot take is kept
//   in the entry and stops the next write with a message (checkEntries);
//   the field is never set to a made-up value.
// - Display lines (stamps) show a date-time field in short date and long
//   time, and nothing when the field is empty.
class BoundControls : public QObject
{
    Q_OBJECT

public:
    explicit BoundControls(TableCursor& cursor, QObject* parent = nullptr);
    ~BoundControls() override;

    void bindEntry(QLineEdit* entry, const QString& field); // text or number field
    void bindPhone(QLineEdit* entry, const QString& field);
    void bindDate(QLineEdit* entry, const QString& field);
    void bindMemo(QPlainTextEdit* memo, const QString& field);
    void bindCombo(QComboBox* combo, const QString& field);
    void bindList(QListWidget* list, const QString& field); // the selected item's text
    void bindCheck(QCheckBox* check, const QString& field);
    void bindStamp(QLabel* line, const QString& field); // display only

    // Shows the current row in every control and forgets text that a field
    // could not take. A closed cursor shows nothing. Emits refreshed() when
    // every control shows the row.
    void refresh();
    // True while refresh() is putting the row into the controls: a control's
    // change notice then comes before the controls after it show the row.
    bool isRefreshing() const { return refreshing_; }

    // Entries and memos: the controls the clipboard commands act on.
    bool isTextControl(const QWidget* control) const;
    bool isBound(const QWidget* control) const;
    QString fieldOf(const QWidget* control) const;

    // Writes `value` into the field bound to `control` through the cursor,
    // putting the row into edit mode first, and shows the row. False when the
    // cursor refused (the error handler has reported it).
    bool setValue(QWidget* control, const QVariant& value);
    // Empties the field bound to `control` (the empty text) as above.
    void clearField(QWidget* control) { setValue(control, QString()); }

    // Throws EntryError for the first control whose text its field cannot
    // take. The window calls it before every write of the row.
    void checkEntries() const;

    // Where a refused change is reported (the cursor's message). Without a
    // handler the error is thrown on to the application.
    void setErrorHandler(std::function<void(const QString&)> handler);

signals:
    // The user changed a bound control and its field (or kept text its field
    // cannot take).
    void edited(QWidget* control);
    // Every control shows the current row (the end of refresh()).
    void refreshed();

private:
    enum class Kind { Entry, Phone, Date, Memo, Combo, List, Check, Stamp };
    struct Binding
    {
        QPointer<QWidget> control;
        QString field;
        Kind kind;
        QString shown;   // the text last shown or accepted (telephone entries)
        QString problem; // message while the control holds text its field cannot take
    };

    void add(QWidget* control, const QString& field, Kind kind);
    void show(Binding& binding);
    void showAllBut(const QWidget* control);
    void userChanged(std::size_t index);
    void changeEntry(Binding& binding, QLineEdit* entry);
    void changePhone(Binding& binding, QLineEdit* entry);
    void changeDate(Binding& binding, QLineEdit* entry);
    bool ensureEditing();
    bool write(Binding& binding, const QVariant& value);
    void keepProblem(Binding& binding, const QString& message);
    void report(const QString& message);
    Binding* find(const QWidget* control);
    const Binding* find(const QWidget* control) const;

    TableCursor& cursor_;
    std::vector<Binding> bindings_;
    std::function<void(const QString&)> errorHandler_;
    bool showing_ = false;
    bool refreshing_ = false;
};
