#pragma once

#include <QApplication>

// The application object. An error of the database engine that a window does
// not catch ends up here: it is shown in an error box and the event loop goes
// on, instead of ending the program.
class QuilleryApplication : public QApplication
{
public:
    QuilleryApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows `message` in the program's error box (used for uncaught errors).
void showErrorBox(const QString& message);
