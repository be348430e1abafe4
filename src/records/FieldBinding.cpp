/*
 * Binds widgets to fields of a TableCursor and moves values both ways. Each bind call appends a
 * Binding and connects the widget's user-edit signal to userChanged, passing its index. refresh
 * and show copy the current row into the widgets with showing_ set, so change signals raised by
 * the filling are ignored. userChanged turns a widget's contents into a value by kind and writes
 * it, putting a browsing row into edit on the first real change. Text that cannot be read is kept
 * as the binding's problem until checkEntries throws it. Database errors go to the error handler,
 * or are thrown when none is set.
 */
#include "FieldBinding.h"

#include "DateEntryFormat.h"
#include "PhoneFormat.h"
#include "app/DisplayFormats.h"
#include "data/TableCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

bool isNumberKind(FieldKind kind)
{
    // For these kinds an entry's text is parsed as a number, and a blank entry stores null rather
    // than text.
    return kind == FieldKind::Float || kind == FieldKind::Integer || kind == FieldKind::AutoInc;
}

// A number as typed: the program's plain form or the user's own ("1,5").
std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    // The C-locale form ("1.5") is tried first, then the system locale's form ("1,5" where the
    // comma is the decimal sign).
    double value = text.toDouble(&ok);
    if (!ok)
        value = QLocale::system().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Whether writing `value` over `stored` would change the field: an empty
// text is no change to an empty field, and numbers, dates and flags compare
// by their value.
bool sameValue(const QVariant& stored, const QVariant& value)
{
    // Null and an empty string both count as empty, so clearing a field that is already null is no
    // change.
    const auto empty = [](const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
    if (empty(stored) || empty(value))
        return empty(stored) && empty(value);
    const auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
        }
    };
    // Flags and all integer and floating kinds compare as doubles: true equals 1, and Int 3 equals
    // Double 3.0.
    if (numeric(stored) && numeric(value))
        return stored.toDouble() == value.toDouble();
    // A number against anything else counts as a change: text "3" differs from Int 3.
    if (numeric(stored) != numeric(value))
        return false;
    // Anything else must share its type and compare equal.
    return stored.typeId() == value.typeId() && stored == value;
}

} // namespace

BoundControls::BoundControls(TableCursor& cursor, QObject* parent)
    : QObject(parent), cursor_(cursor)
{
}

BoundControls::~BoundControls() = default;

void BoundControls::setErrorHandler(std::function<void(const QString&)> handler)
{
    errorHandler_ = std::move(handler);
}

void BoundControls::add(QWidget* control, const QString& field, Kind kind)
{
    // The index is captured by value. Nothing in this code removes a binding, so each lambda's
    // index keeps naming its own binding.
    bindings_.push_back({control, field, kind, {}, {}});
    const std::size_t index = bindings_.size() - 1;
    const auto changed = [this, index] { userChanged(index); };
    switch (kind) {
    case Kind::Entry:
    case Kind::Phone:
    case Kind::Date:
        // textEdited comes only from the user's typing, not from setText, so entries need no
        // showing_ check.
        connect(static_cast<QLineEdit*>(control), &QLineEdit::textEdited, this, changed);
        break;
    case Kind::Memo:
        // textChanged comes for every change; refresh() marks its own.
        connect(static_cast<QPlainTextEdit*>(control), &QPlainTextEdit::textChanged, this, [this, changed] {
            if (!showing_)
                changed();
        });
        break;
    case Kind::Combo: {
        auto* combo = static_cast<QComboBox*>(control);
        // activated comes only from the user's pick; a programmatic setCurrentIndex does not raise
        // it.
        connect(combo, &QComboBox::activated, this, changed);
        if (combo->isEditable() && combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, changed);
        break;
    }
    case Kind::List:
        // The field is the selected line. The current line is not: a list
        // taking the focus by Tab makes its first line current without
        // selecting it, and that must not write "Mr." into an empty field.
        connect(static_cast<QListWidget*>(control), &QListWidget::itemSelectionChanged, this, [this, changed] {
            if (!showing_)
                changed();
        });
        break;
    case Kind::Check:
        // clicked, unlike toggled, is not raised by setChecked, so show never writes a check box
        // back.
        connect(static_cast<QCheckBox*>(control), &QCheckBox::clicked, this, changed);
        break;
    case Kind::Stamp:
        // Stamps are display only and never write.
        break;
    }
}

void BoundControls::bindEntry(QLineEdit* entry, const QString& field) { add(entry, field, Kind::Entry); }
void BoundControls::bindPhone(QLineEdit* entry, const QString& field) { add(entry, field, Kind::Phone); }
void BoundControls::bindDate(QLineEdit* entry, const QString& field)
{
    add(entry, field, Kind::Date);
    // The placeholder shows the format the entry expects.
    entry->setPlaceholderText(DateEntryFormat::format());
}
void BoundControls::bindMemo(QPlainTextEdit* memo, const QString& field) { add(memo, field, Kind::Memo); }
void BoundControls::bindCombo(QComboBox* combo, const QString& field) { add(combo, field, Kind::Combo); }
void BoundControls::bindList(QListWidget* list, const QString& field) { add(list, field, Kind::List); }
void BoundControls::bindCheck(QCheckBox* check, const QString& field) { add(check, field, Kind::Check); }
void BoundControls::bindStamp(QLabel* line, const QString& field) { add(line, field, Kind::Stamp); }

// --- showing -------------------------------------------------------------

void BoundControls::refresh()
{
    // Clearing every problem first lets showAllBut overwrite the controls that held unreadable
    // text.
    for (Binding& binding : bindings_)
        binding.problem.clear();
    // The previous flag is saved and restored, so refreshed is emitted only when no outer refresh
    // is running.
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    showAllBut(nullptr);
    refreshing_ = wasRefreshing;
    if (!refreshing_)
        emit refreshed();
}

void BoundControls::showAllBut(const QWidget* control)
{
    // Two controls are skipped: the one the user is editing, and any that holds text its field
    // could not take. A control that is gone (null) is skipped as well.
    for (Binding& binding : bindings_) {
        // Text its field could not take stays until the row is shown anew.
        if (binding.control && binding.control != control && binding.problem.isEmpty())
            show(binding);
    }
}

void BoundControls::show(Binding& binding)
{
    // A closed cursor, or a field the table lacks, shows as empty.
    QVariant value;
    QString text;
    bool flag = false;
    FieldKind kind = FieldKind::Text;
    int size = 0;
    // A closed cursor or unknown field leaves the value null, the text empty and the flag false.
    if (cursor_.isActive() && cursor_.fieldIndex(binding.field) >= 0) {
        const Field field = cursor_.fieldByName(binding.field);
        value = field.value();
        text = field.asString();
        flag = field.asBoolean();
        kind = field.kind();
        size = field.size();
    }

    // Saved and restored rather than cleared, so a show inside another showing leaves the flag
    // set.
    const bool wasShowing = showing_;
    showing_ = true;
    switch (binding.kind) {
    case Kind::Entry: {
        // A Text field of size 30 limits the entry to 30 characters; other kinds leave the maximum
        // length as it was.
        auto* entry = static_cast<QLineEdit*>(binding.control.data());
        // The entry takes no more characters than the field keeps.
        if (kind == FieldKind::Text && size > 0)
            entry->setMaxLength(size);
        // A DateTime field in a plain entry shows in the date entry's format, the same one
        // changeEntry reads back.
        entry->setText(kind == FieldKind::DateTime ? DateEntryFormat::text(value) : text);
        entry->setCursorPosition(0);
        break;
    }
    case Kind::Phone:
        // shown keeps the formatted text; changePhone compares the user's edit against it.
        binding.shown = PhoneFormat::format(value);
        static_cast<QLineEdit*>(binding.control.data())->setText(binding.shown);
        break;
    case Kind::Date:
        static_cast<QLineEdit*>(binding.control.data())->setText(DateEntryFormat::text(value));
        break;
    case Kind::Memo:
        static_cast<QPlainTextEdit*>(binding.control.data())->setPlainText(text);
        break;
    case Kind::Combo: {
        auto* combo = static_cast<QComboBox*>(binding.control.data());
        // An editable combo shows any text. A fixed one selects the exact, case-sensitive match,
        // or index -1 with nothing shown when the text is not among its items.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        break;
    }
    case Kind::List: {
        auto* list = static_cast<QListWidget*>(binding.control.data());
        // The first item whose text matches exactly becomes current. Row -1 leaves no current
        // line, and the selection is cleared as well.
        int row = -1;
        for (int i = 0; i < list->count() && row < 0; ++i) {
            if (list->item(i)->text() == text)
                row = i;
        }
        list->setCurrentRow(row);
        if (row < 0)
            list->clearSelection();
        break;
    }
    case Kind::Check:
        static_cast<QCheckBox*>(binding.control.data())->setChecked(flag);
        break;
    case Kind::Stamp:
        static_cast<QLabel*>(binding.control.data())
            ->setText(value.isNull() ? QString() : dateTimeText(value.toDouble()));
        break;
    }
    showing_ = wasShowing;
}

// --- the user's changes --------------------------------------------------

void BoundControls::userChanged(std::size_t index)
{
    // A stale index is ignored, as is any signal raised while showing.
    if (showing_ || index >= bindings_.size())
        return;
    Binding& binding = bindings_[index];
    QWidget* control = binding.control;
    if (!control)
        return;

    switch (binding.kind) {
    case Kind::Entry:
        changeEntry(binding, static_cast<QLineEdit*>(control));
        break;
    case Kind::Phone:
        changePhone(binding, static_cast<QLineEdit*>(control));
        break;
    case Kind::Date:
        changeDate(binding, static_cast<QLineEdit*>(control));
        break;
    case Kind::Memo:
        write(binding, static_cast<QPlainTextEdit*>(control)->toPlainText());
        break;
    case Kind::Combo:
        write(binding, static_cast<QComboBox*>(control)->currentText());
        break;
    case Kind::List: {
        const QList<QListWidgetItem*> selected = static_cast<QListWidget*>(control)->selectedItems();
        // No selected line writes null.
        write(binding, selected.isEmpty() ? QVariant() : QVariant(selected.constFirst()->text()));
        break;
    }
    case Kind::Check:
        write(binding, static_cast<QCheckBox*>(control)->isChecked());
        break;
    case Kind::Stamp:
        // Stamps return here, so edited is never emitted for them.
        return;
    }
    // edited is emitted even when the write failed or the text was kept as a problem.
    emit edited(control);
}

void BoundControls::changeEntry(Binding& binding, QLineEdit* entry)
{
    const QString typed = entry->text();
    // A closed cursor or unknown field treats the entry as plain text.
    const FieldKind kind = cursor_.isActive() && cursor_.fieldIndex(binding.field) >= 0
        ? cursor_.fieldByName(binding.field).kind()
        : FieldKind::Text;
    if (kind == FieldKind::DateTime) {
        changeDate(binding, entry); // a date field in a plain entry reads like a date entry
        return;
    }
    if (isNumberKind(kind) && !typed.trimmed().isEmpty()) {
        const auto number = parseNumber(typed.trimmed());
        if (!number) {
            // For example, "abc" in an Integer field keeps the text, records this message and
            // leaves the stored value as it was.
            keepProblem(binding, QStringLiteral("\"%1\" is not a number.").arg(typed.trimmed()));
            return;
        }
        binding.problem.clear();
        write(binding, *number);
        return;
    }
    binding.problem.clear();
    // A blank number entry stores null; other kinds store the text as typed, surrounding spaces
    // included.
    write(binding, isNumberKind(kind) ? QVariant() : QVariant(typed));
}

void BoundControls::changeDate(Binding& binding, QLineEdit* entry)
{
    const QString typed = entry->text().trimmed();
    if (typed.isEmpty()) {
        binding.problem.clear();
        write(binding, QVariant());
    } else if (const auto date = DateEntryFormat::parse(typed)) {
        binding.problem.clear();
        write(binding, DateEntryFormat::storedValue(*date));
    } else {
        // The example is written in the same format the entry expects, so the message matches the
        // user's locale.
        const QString example = DateEntryFormat::text(DateEntryFormat::storedValue(QDate(2024, 12, 31)));
        keepProblem(binding, QStringLiteral("\"%1\" is not a date. Enter a date like %2.").arg(typed, example));
    }
}

void BoundControls::changePhone(Binding& binding, QLineEdit* entry)
{
    // PhoneFormat::edit reformats from the previous shown text, the new text and the caret. Only a
    // change in the digits writes the field, so typing a separator alone stores nothing.
    const PhoneFormat::Edit change = PhoneFormat::edit(binding.shown, entry->text(), entry->cursorPosition());
    const bool valueChanged = change.digits != PhoneFormat::digitsOf(binding.shown);
    binding.shown = change.text;
    const bool wasShowing = showing_;
    // showing_ stays set while the reformatted text and caret go back into the entry.
    showing_ = true;
    entry->setText(change.text);
    entry->setCursorPosition(change.caret);
    showing_ = wasShowing;
    if (valueChanged)
        write(binding, PhoneFormat::valueOf(change.digits));
}

bool BoundControls::ensureEditing()
{
    if (!cursor_.isActive())
        return false;
    // A row in any state other than Browse is left as it is.
    if (cursor_.state() == TableCursor::State::Browse)
        cursor_.edit(); // on an empty table this starts a new row
    return true;
}

bool BoundControls::write(Binding& binding, const QVariant& value)
{
    // A DbError from reading the field, starting the edit or setting the value is reported rather
    // than escaping the signal handler; report throws again only when no handler is set.
    try {
        // The field already holds the value (an item picked again, a text
        // typed back to what it was): nothing changes, and a row in browse
        // mode stays there.
        if (cursor_.isActive() && sameValue(cursor_.fieldByName(binding.field).value(), value))
            return true;
        // A closed cursor makes the write fail without any report.
        if (!ensureEditing())
            return false;
        cursor_.fieldByName(binding.field).setValue(value);
    } catch (const DbError& e) {
        report(e.message());
        return false;
    }
    // Starting a row may have set other fields (the creation stamp).
    showAllBut(binding.control);
    return true;
}

// The field keeps its value; the row counts as changed, so that the next
// move or save runs into checkEntries instead of quietly dropping the text.
void BoundControls::keepProblem(Binding& binding, const QString& message)
{
    binding.problem = message;
    try {
        if (!ensureEditing())
            return;
        Field field = cursor_.fieldByName(binding.field);
        field.setValue(field.value());
    } catch (const DbError& e) {
        report(e.message());
        return;
    }
    // The other controls are drawn again in case starting the edit filled fields; the control with
    // the bad text keeps it.
    showAllBut(binding.control);
}

void BoundControls::report(const QString& message)
{
    // With no handler set, the error goes on to the caller as a DbError.
    if (!errorHandler_)
        throw DbError(message);
    errorHandler_(message);
}

// --- for the window ------------------------------------------------------

BoundControls::Binding* BoundControls::find(const QWidget* control)
{
    for (Binding& binding : bindings_) {
        // A null control matches nothing, not even a binding whose control is gone.
        if (control && binding.control == control)
            return &binding;
    }
    return nullptr;
}

const BoundControls::Binding* BoundControls::find(const QWidget* control) const
{
    for (const Binding& binding : bindings_) {
        if (control && binding.control == control)
            return &binding;
    }
    return nullptr;
}

bool BoundControls::isBound(const QWidget* control) const
{
    return find(control) != nullptr;
}

bool BoundControls::isTextControl(const QWidget* control) const
{
    const Binding* binding = find(control);
    // Entries, phone, date and memo controls hold free text; combos, lists, checks and stamps do
    // not.
    return binding
        && (binding->kind == Kind::Entry || binding->kind == Kind::Phone || binding->kind == Kind::Date
            || binding->kind == Kind::Memo);
}

QString BoundControls::fieldOf(const QWidget* control) const
{
    const Binding* binding = find(control);
    return binding ? binding->field : QString();
}

bool BoundControls::setValue(QWidget* control, const QVariant& value)
{
    Binding* binding = find(control);
    if (!binding)
        return false;
    // A value set by the window replaces any kept problem text.
    binding->problem.clear();
    if (!write(*binding, value))
        return false;
    // write draws every control but this one, so this one is shown here.
    show(*binding);
    return true;
}

void BoundControls::checkEntries() const
{
    for (const Binding& binding : bindings_) {
        if (!binding.problem.isEmpty())
            throw EntryError(binding.problem, binding.control);
    }
}
