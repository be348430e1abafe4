/*
 * Routes every record-window box through message, which builds a modal QMessageBox with the given
 * caption, text and buttons. inputError, operationError, askYesNo and askSave only choose the
 * icon, caption and buttons. choosePictureFile asks a stored chooser function, set through
 * setPictureFileChooser, and falls back to the desktop file dialog when that function is empty.
 */
#include "RecordDialogs.h"

#include <QFileDialog>

namespace RecordDialogs {

namespace {

PictureFileChooser& installedChooser()
{
    // A function-local static, so choosePictureFile and setPictureFileChooser share one chooser.
    // It starts empty.
    static PictureFileChooser chooser;
    return chooser;
}

} // namespace

QString applicationTitle()
{
    return QStringLiteral("Quillery");
}

QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                    const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setObjectName(QStringLiteral("RecordMessage"));
    // Names come from the user: "<b>" in a book name is shown as typed.
    box.setTextFormat(Qt::PlainText);
    // exec runs the box modally and returns the pressed button's value as an int, which is cast
    // back here.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void inputError(QWidget* parent, const QString& text)
{
    message(parent, QMessageBox::Warning, QStringLiteral("Error! "), text, QMessageBox::Ok);
}

void operationError(QWidget* parent, const QString& text)
{
    message(parent, QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
}

bool askYesNo(QWidget* parent, const QString& text)
{
    return message(parent, QMessageBox::Question, applicationTitle(), text,
                   QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

QMessageBox::StandardButton askSave(QWidget* parent, const QString& name)
{
    return message(parent, QMessageBox::Question, applicationTitle(),
                   QStringLiteral("Do You want to Save - ") + name + QStringLiteral(" ?"),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QString choosePictureFile(QWidget* parent)
{
    // An empty std::function tests false, so only a chooser that has been set takes over. Its
    // result is returned as it is, even when empty.
    if (const PictureFileChooser& chooser = installedChooser())
        return chooser(parent);
    // The tree shows bitmaps and icons only, so they come first; the preview
    // reads every picture kind the desktop can read.
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Open Picture"), QString(),
        QStringLiteral("Icons and bitmaps (*.ico *.bmp *.ICO *.BMP);;"
                       "All pictures (*.ico *.bmp *.png *.jpg *.jpeg *.gif *.svg *.ICO *.BMP *.PNG *.JPG *.JPEG *.GIF);;"
                       "All files (*)"));
}

void setPictureFileChooser(PictureFileChooser chooser)
{
    installedChooser() = std::move(chooser);
}

} // namespace RecordDialogs
