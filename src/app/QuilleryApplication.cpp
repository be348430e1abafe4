/*
 * Sets up the application object, its style and icon, and turns exceptions thrown while an event
 * is delivered into a modal error box.
 */
#include "QuilleryApplication.h"

#include "ProgramStyle.h"
#include "data/DbError.h"
#include "mainwin/BuiltinImages.h"

#include <QMessageBox>

QuilleryApplication::QuilleryApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillery"));
    setApplicationVersion(QStringLiteral("3.0"));
    // Before the first window, which is made with it.
    setStyle(new ProgramStyle);
    setWindowIcon(BuiltinImages::icon({QStringLiteral(":/icons/quillery.png")}));
}

bool QuilleryApplication::notify(QObject* receiver, QEvent* event)
{
    // A DbError is shown with its own message, any other std::exception with its what() text; the
    // event then counts as not handled and the loop goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        showErrorBox(e.message());
    } catch (const std::exception& e) {
        showErrorBox(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void showErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillery"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}
