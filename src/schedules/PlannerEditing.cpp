// Editing an item's text in place, in an editor laid over the item.
#include "Planner.h"

#include "PlannerPainter.h"
#include "mainwin/SystemColors.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

// --- editing in place -------------------------------------------------------------

void Planner::editItem(PlannerItem* item, const QString& typed)
{
    if (!item)
        return;
    // Any editor already open keeps its text first; without this the old editor would stay on the
    // viewport after editor_ is replaced.
    finishEditing(true);
    edited_ = item;
    editor_ = new QPlainTextEdit(viewport());
    editor_->setObjectName(QStringLiteral("PlannerEditor"));
    editor_->setAccessibleName(QStringLiteral("Schedule event text"));
    editor_->setFont(PlannerPainter::itemFont(font(), item->entry));
    editor_->setFrameShape(QFrame::Box);
    QPalette colors = editor_->palette();
    colors.setColor(QPalette::Base, toQColor(item->entry.backgroundColor));
    colors.setColor(QPalette::Text, toQColor(item->entry.textColor));
    editor_->setPalette(colors);
    // The same two colours also go into a style sheet, by their names, so the editor shows the
    // item's colours even where the style does not paint from the palette.
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; }")
                               .arg(colors.color(QPalette::Base).name(), colors.color(QPalette::Text).name()));
    // `typed` comes after the item's text, so "Lunch" with "x" typed gives "Lunchx"; the cursor
    // then goes to the end.
    editor_->setPlainText(item->entry.lines.join(QLatin1Char('\n')) + typed);
    editor_->moveCursor(QTextCursor::End);
    // Lets eventFilter see the editor's Escape, Ctrl+Enter and focus loss.
    editor_->installEventFilter(this);
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void Planner::placeEditor()
{
    if (!editor_ || !edited_)
        return;
    const QRect r = itemRect(edited_);
    const int lines = QFontMetrics(editor_->font()).lineSpacing();
    const int captionHeight = PlannerPainter::captionHeight(font());
    // The caption band stays in sight only when the item is at least two caption heights tall.
    // With a caption height of 18, an item 30 high gets the editor from its top.
    const int top = r.height() >= 2 * captionHeight ? r.top() + captionHeight : r.top();
    // At least 120 wide and three lines plus 10 high, so on a small item the editor reaches past
    // it.
    editor_->setGeometry(r.left(), top, std::max(r.width(), 120), std::max(r.bottom() - top, 3 * lines + 10));
}

void Planner::finishEditing(bool keep)
{
    if (!editor_)
        return;
    QPlainTextEdit* editor = editor_;
    PlannerItem* item = edited_;
    // Cleared before anything else, so a call that comes in while this one runs finds no editor
    // and returns.
    editor_ = nullptr;
    edited_ = nullptr;
    // Read before hide(), which can take the focus away.
    const bool hadFocus = editor->hasFocus();
    editor->removeEventFilter(this);
    editor->hide();
    // Deletion waits for the event loop, so the text can still be read below.
    editor->deleteLater();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    const QStringList lines = editor->toPlainText().split(QLatin1Char('\n'));
    // Only a kept edit that really changes the lines updates the entry, repaints and emits.
    if (keep && item && lines != item->entry.lines) {
        item->entry.lines = lines;
        viewport()->update();
        emit ItemTextChanged(item);
    }
}

bool Planner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Escape drops the edit; the key goes no further.
            if (key->key() == Qt::Key_Escape) {
                finishEditing(false);
                return true;
            }
            // Ctrl+Enter keeps the edit and is swallowed; plain Enter reaches the editor and
            // starts a new line.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && key->modifiers().testFlag(Qt::ControlModifier)) {
                finishEditing(true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The editor's own menu takes the focus for a moment.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                finishEditing(true);
        }
    }
    // Every other event goes on to the base class.
    return QAbstractScrollArea::eventFilter(watched, event);
}
