#include "RecordWindow.h"

#include "FieldBinding.h"
#include "RecordDialogs.h"
#include "RecordRules.h"
#include "app/TGlobals.h"
#include "data/OleDateTime.h"
#include "data/OpenWindowTable.h"
#include "mainwin/PictureView.h"
#include "mainwin/HeldTables.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/UnsavedChanges.h"
#include "mainwin/WindowPlacement.h"
#include "mainwin/WindowStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShowEvent>

// The behaviour of the record window: showing, closing, the toolbar's
// handlers and the cursor's steps. How it is put together is in
// RecordWindowLayout.cpp.

RecordWindow::RecordWindow(Setup setup, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), setup_(std::move(setup))
{
    setFont(designedFont());
    bindings_ = new BoundControls(cursor_, this);
    bindings_->setErrorHandler([this](const QString& message) { RecordDialogs::operationError(this, message); });

    buildFrame();
    UnsavedChanges::onProgramEnding(this, [this] { return settleBeforeProgramEnds(); });
    // A window that keeps its table while hidden lets it go when the whole
    // file is about to be replaced; its next showing opens the table again.
    if (!setup_.closesTable) {
        HeldTables::onFileReplacing(this, [this] {
            if (isVisible())
                return;
            guarded([this] {
                keepChangesThatPassTheChecks();
                cursor_.close();
            });
        });
    }
    // A separate window opens inside the screen at every showing; a shown
    // window takes new colours and type at once.
    if (flags & Qt::Window)
        WindowPlacement::keepInsideScreen(this);
    WindowStyle::onSettingsApplied(this, [this] {
        if (isVisible())
            guarded([this] { ApplyColors(); });
    });

    cursor_.OnNewRecord = [this](TableCursor&) { ADODataSet1NewRecord(); };
    cursor_.BeforePost = [this](TableCursor&) {
        bindings_->checkEntries();
        ADODataSet1BeforePost();
    };
    cursor_.AfterInsert = [this](TableCursor&) { ADODataSet1AfterInsert(); };
    cursor_.AfterEdit = [this](TableCursor&) { ADODataSet1AfterEdit(); };
    cursor_.AfterDelete = [this](TableCursor&) { ADODataSet1AfterDelete(); };
    cursor_.OnMoveComplete = [this](TableCursor&) {
        bindings_->refresh();
        ADODataSet1MoveComplete();
    };
}

RecordWindow::~RecordWindow()
{
    // The member window's own part is gone: none of its handlers may run
    // from here on.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // Changes nobody was asked about (the program ends without its main
    // window being closed): kept only when they pass the checks. Nobody is
    // left to tell of a failure.
    try {
        keepChangesThatPassTheChecks();
    } catch (const DbError&) {
    }
    // The cursor goes before the controls its events would touch.
    cursor_.OnNewRecord = nullptr;
    cursor_.BeforePost = nullptr;
    cursor_.AfterInsert = nullptr;
    cursor_.AfterEdit = nullptr;
    cursor_.AfterDelete = nullptr;
    cursor_.OnMoveComplete = nullptr;
    cursor_.close();
}

// --- showing and closing ----------------------------------------------------

bool RecordWindow::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const EntryError& e) {
        RecordDialogs::inputError(this, e.message());
        if (QWidget* entry = e.entry())
            entry->setFocus();
    } catch (const DbError& e) {
        RecordDialogs::operationError(this, e.message());
    }
    return false;
}

void RecordWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    guarded([this] { FormShow(); });
    // The first showing opens at the designed size, grown to what the
    // controls need in the present type; later showings keep the user's.
    // The screen fit made as the window began to show saw the size before
    // FormShow applied the type, so the grown window is fitted again: on a
    // small screen it shrinks and scrolls instead of running off the edge.
    if (!sized_ && isWindow() && !isMaximized()) {
        sized_ = true;
        resize(startingSize());
        WindowPlacement::placeFrame(this, WindowPlacement::frameOf(this));
    }
    // Every opening starts in the first field the user fills; a child
    // window restored from its icon keeps the focus where the user left it.
    if (isWindow() || !focusPlaced_) {
        focusPlaced_ = true;
        focusFirstField();
    }
}

void RecordWindow::focusFirstField()
{
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!Frame1->isAncestorOf(w) || !bindings_->isBound(w) || !(w->focusPolicy() & Qt::TabFocus)
            || !w->isVisibleTo(this) || !w->isEnabled())
            continue;
        // A saved row's name cannot be typed into.
        if (auto* entry = qobject_cast<QLineEdit*>(w); entry && entry->isReadOnly())
            continue;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && memo->isReadOnly())
            continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved changes are asked about; the window stays open when the user
    // cancels or the changes cannot be saved.
    if (!askAboutUnsavedChanges()) {
        event->ignore();
        return;
    }
    guarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

bool RecordWindow::hasUnsavedChanges() const
{
    if (!cursor_.isActive())
        return false;
    const TableCursor::State state = cursor_.state();
    return (state == TableCursor::State::Edit || state == TableCursor::State::Insert) && cursor_.modified();
}

QString RecordWindow::recordName() const
{
    return nameEntry_ ? nameEntry_->text() : QString();
}

bool RecordWindow::askAboutUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    switch (RecordDialogs::askSave(this, recordName())) {
    case QMessageBox::Yes:
        // Save with all its checks: a check that fails has said so, and the
        // window stays with the user's entries.
        guarded([this] { TSaveBtnClick(); });
        return !hasUnsavedChanges();
    case QMessageBox::No:
        return guarded([this] { TCancelBtnClick(); });
    default:
        return false;
    }
}

bool RecordWindow::settleBeforeProgramEnds()
{
    if (!hasUnsavedChanges())
        return true;
    if (isWindow() && !isVisible()) {
        guarded([this] { keepChangesThatPassTheChecks(); });
        return true;
    }
    // The user sees which window asks.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    else
        raise();
    return askAboutUnsavedChanges();
}

void RecordWindow::keepChangesThatPassTheChecks()
{
    if (!hasUnsavedChanges())
        return;
    bool pass = failedCheck() == nullptr;
    try {
        bindings_->checkEntries();
    } catch (const EntryError&) {
        pass = false;
    }
    if (pass)
        cursor_.post();
    else
        cursor_.cancel();
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab leave a memo like any entry; Ctrl+Tab types a tab
        // into it (and is not taken as the window switch).
        auto* memo = qobject_cast<QPlainTextEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (memo && key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress && !memo->isReadOnly())
                memo->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    if (watched == iconEntry_ && event->type() == QEvent::MouseButtonDblClick) {
        guarded([this] { DBEdit3DblClick(); });
        return true;
    } else if (ownClipboard_ && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cut)
               && bindings_->isTextControl(qobject_cast<QWidget*>(watched))) {
        // The keyboard's Cut follows the window's rule, not the entry's own.
        guarded([this] { Cut1Click(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void RecordWindow::FormShow()
{
    ApplyColors();
    OpenRecords(QString());
    setFill(0);
    treeChanged_ = false;
}

void RecordWindow::FormClose()
{
    if (setup_.closesTable)
        cursor_.close();
    if (treeChanged_ && setup_.refreshTrees)
        setup_.refreshTrees();
}

// --- operations ----------------------------------------------------------------

void RecordWindow::OpenRecords(const QString& name)
{
    OpenWindowTable(cursor_, setup_.table, OpenVariant::A);
    cursor_.setSort(setup_.sort);
    // A name no row begins with leaves the cursor on the first row in order.
    cursor_.first();
    if (!name.trimmed().isEmpty())
        LocateName(name);
    cursor_.edit(); // on an empty table this starts a new row
    showRow();
}

void RecordWindow::LocateName(const QString& text)
{
    const bool wasNewRow = cursor_.state() == TableCursor::State::Insert;
    if (cursor_.locate(setup_.nameField, text, true))
        return; // the move showed the row
    // Nothing matched, but the locate still settled the row: a new row was
    // written or dropped, which ends it like a move would.
    showRow();
    if (wasNewRow && cursor_.state() != TableCursor::State::Insert)
        ADODataSet1MoveComplete();
}

const RecordWindow::EntryCheck* RecordWindow::failedCheck() const
{
    for (const EntryCheck& check : checks_) {
        const QString text = check.entry->text();
        const bool failed = check.check == Check::NotBlank
            ? text.trimmed().isEmpty()
            : !text.trimmed().isEmpty() && RecordRules::existingPictureFile(text).isEmpty();
        if (failed)
            return &check;
    }
    return nullptr;
}

bool RecordWindow::ValidateEntries()
{
    const EntryCheck* failed = failedCheck();
    if (!failed)
        return true;
    RecordDialogs::inputError(this, failed->message);
    failed->entry->setFocus();
    return false;
}

bool RecordWindow::HasChildRows()
{
    // One row is enough to answer: the statement stops at the first row
    // naming this one (the same name, letter case and all), so a book of
    // 50,000 addresses is not read into a cursor to find that it has one.
    const QString name = nameEntry_->text().trimmed();
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // A row without a name stands for the rows naming none.
    const QString column = name.isEmpty() ? QStringLiteral("IFNULL([%1], '')").arg(setup_.childField)
                                          : QStringLiteral("[%1]").arg(setup_.childField);
    TableCursor children;
    children.setCommandText(QStringLiteral("SELECT 1 FROM [%1] WHERE %2 = '%3' LIMIT 1")
                                .arg(setup_.childTable, column, quoted));
    OpenWindowTable(children, setup_.childTable, OpenVariant::B);
    if (!children.isActive())
        throw DbError(QStringLiteral("The rows of %1 could not be read.").arg(setup_.childTable));
    const bool found = !children.isEmpty();
    children.close();
    return found;
}

void RecordWindow::showRow()
{
    bindings_->refresh();
}

void RecordWindow::setFill(int position)
{
    if (TProgressFill1)
        TProgressFill1->setValue(position);
}

void RecordWindow::showPosition()
{
    setFill(cursor_.isActive() ? RecordRules::fillPosition(cursor_.recNo(), cursor_.recordCount()) : 0);
}

void RecordWindow::setNameEditable(bool editable)
{
    if (nameEntry_)
        nameEntry_->setReadOnly(!editable);
}

// --- handlers ---------------------------------------------------------------------

void RecordWindow::TFirstBtnClick()
{
    cursor_.first();
    setFill(0);
}

void RecordWindow::TPreviousBtnClick()
{
    cursor_.prior();
}

void RecordWindow::TNextBtnClick()
{
    cursor_.next();
}

void RecordWindow::TLastBtnClick()
{
    cursor_.last();
}

void RecordWindow::TAddBtnClick()
{
    cursor_.append();
    showRow();
    showPosition(); // a new row is not in the table yet: 0 %
}

void RecordWindow::TDeleteBtnClick()
{
    const QString name = nameEntry_ ? nameEntry_->text() : QString();
    if (!setup_.childTable.isEmpty() && HasChildRows()) {
        RecordDialogs::message(this, QMessageBox::Warning, RecordDialogs::applicationTitle(),
                               QStringLiteral("   ") + name + setup_.blockedText, QMessageBox::Ok);
        return;
    }
    if (!RecordDialogs::askYesNo(this, setup_.deleteQuestion + name + setup_.deleteQuestionEnd))
        return;
    const bool newRow = cursor_.state() == TableCursor::State::Insert;
    cursor_.remove();
    if (newRow) {
        // Dropping a new row shows the row it was started from again.
        showRow();
        ADODataSet1MoveComplete();
    }
}

void RecordWindow::TEditBtnClick()
{
    cursor_.edit();
    showRow();
}

void RecordWindow::TSaveBtnClick()
{
    if (!ValidateEntries())
        return;
    const TableCursor::State state = cursor_.state();
    const bool newRow = state == TableCursor::State::Insert;
    // A row in browse mode has nothing to write; Save then only enters edit
    // mode again.
    if (state == TableCursor::State::Edit || newRow)
        cursor_.post();
    cursor_.edit();
    showRow();
    if (newRow)
        showPosition(); // the saved row has its place in the order now
}

void RecordWindow::TCancelBtnClick()
{
    const bool newRow = cursor_.state() == TableCursor::State::Insert;
    cursor_.cancel();
    showRow();
    if (newRow)
        ADODataSet1MoveComplete(); // back on the row it was started from
}

void RecordWindow::TFindBtnClick()
{
    if (!findBox_)
        return;
    findLabel_->show();
    findBox_->show();
    findBox_->raise();
    findBox_->setFocus();
    if (!findBox_->text().trimmed().isEmpty())
        LocateName(findBox_->text());
}

void RecordWindow::Edit2KeyDown()
{
    LocateName(findBox_->text());
}

void RecordWindow::THelpBtnClick()
{
    if (MainWindowServices* main = MainServices())
        main->ShowHelpPage(setup_.helpPage);
}

void RecordWindow::DBEdit3DblClick()
{
    const QString path = RecordDialogs::choosePictureFile(this);
    if (path.isEmpty())
        return;
    bindings_->setValue(iconEntry_, path);
}

void RecordWindow::DBEdit3Change()
{
    iconPreview_->hide();
    const QString file = RecordRules::existingPictureFile(iconEntry_->text());
    if (!file.isEmpty() && iconPreview_->loadFile(file))
        iconPreview_->show();
}

QWidget* RecordWindow::focusedTextControl() const
{
    QWidget* focused = focusWidget();
    return bindings_->isTextControl(focused) ? focused : nullptr;
}

void RecordWindow::Cut1Click()
{
    QWidget* control = focusedTextControl();
    if (!control)
        return;
    QString text;
    bool readOnly = false;
    if (auto* entry = qobject_cast<QLineEdit*>(control)) {
        entry->selectAll();
        text = entry->text();
        readOnly = entry->isReadOnly();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->selectAll();
        text = memo->toPlainText();
        readOnly = memo->isReadOnly();
    }
    QApplication::clipboard()->setText(text);
    // A read-only name is a key that child rows hold: Cut copies it and
    // leaves the field alone.
    if (!readOnly)
        bindings_->clearField(control);
}

void RecordWindow::Copy1Click()
{
    if (auto* entry = qobject_cast<QLineEdit*>(focusedTextControl()))
        entry->copy();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(focusedTextControl()))
        memo->copy();
}

void RecordWindow::Paste1Click()
{
    if (auto* entry = qobject_cast<QLineEdit*>(focusedTextControl()))
        entry->paste();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(focusedTextControl()))
        memo->paste();
}

void RecordWindow::Close1Click()
{
    close();
}

// --- cursor steps -------------------------------------------------------------------

void RecordWindow::ADODataSet1NewRecord()
{
    cursor_.fieldByName(setup_.createdField).setAsDateTime(nowOleDateTime());
    if (setup_.nameRule != NameRule::Always)
        setNameEditable(true);
}

void RecordWindow::ADODataSet1BeforePost()
{
    cursor_.fieldByName(setup_.updatedField).setAsDateTime(nowOleDateTime());
}

void RecordWindow::ADODataSet1AfterInsert()
{
    if (setup_.tracksTree)
        treeChanged_ = true;
    if (setup_.focusNameOnInsert && nameEntry_)
        nameEntry_->setFocus();
}

void RecordWindow::ADODataSet1AfterEdit()
{
    if (setup_.nameRule == NameRule::NewRowsOnly)
        setNameEditable(false);
}

void RecordWindow::ADODataSet1AfterDelete()
{
    if (setup_.tracksTree)
        treeChanged_ = true;
}

void RecordWindow::ADODataSet1MoveComplete()
{
    showPosition();
    if (setup_.nameRule != NameRule::Always)
        setNameEditable(false);
}
