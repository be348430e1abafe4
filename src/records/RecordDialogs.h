#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// The boxes and dialogs the record windows put in front of the user, in one
// place, so that a test can answer them as a person would.
namespace RecordDialogs {

// The caption of question boxes and error boxes: the application title.
QString applicationTitle();

// A modal message box with exactly this caption, text and buttons (the text
// shown as plain text, blanks kept). Returns the button pressed. The box's
// object name is "RecordMessage".
QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                    const QString& text, QMessageBox::StandardButtons buttons);

// An input check failure: `text` in a box captioned "Error! " with an OK
// button.
void inputError(QWidget* parent, const QString& text);

// An error the window could not carry out (the database refused).
void operationError(QWidget* parent, const QString& text);

// Asks Yes or No under the application title; true for Yes.
bool askYesNo(QWidget* parent, const QString& text);

// Before a window with unsaved changes goes: "Do You want to Save - " +
// `name` + " ?" under the application title, with Yes, No and Cancel.
QMessageBox::StandardButton askSave(QWidget* parent, const QString& name);

// The picture-file open dialog: the chosen path, or empty when cancelled.
// Tests replace the dialog with `setPictureFileChooser`; an empty function
// brings back the desktop's dialog.
using PictureFileChooser = std::function<QString(QWidget* parent)>;
QString choosePictureFile(QWidget* parent);
void setPictureFileChooser(PictureFileChooser chooser);

} // namespace RecordDialogs
