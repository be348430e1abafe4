#pragma once

#include <QString>
#include <functional>

class QWidget;

// The dialogs the e-mail window puts in front of the user besides its
// message boxes, in one place so that a test can answer them.
namespace EMailDialogs {

// The e-mail window's one file open dialog: `filter` ("Zip Files|*.Zip|All
// Files|*.*" or empty for every file) and the filter position it starts on;
// on OK the chosen path, with the position the user left it on in
// `filterIndex`. Empty when cancelled.
using FileChooser = std::function<QString(QWidget* parent, const QString& filter, int* filterIndex)>;
QString chooseFile(QWidget* parent, const QString& filter, int* filterIndex);
void setFileChooser(FileChooser chooser);

// The mail password, asked at sign-on; empty and false when cancelled.
using PasswordAsker = std::function<bool(QWidget* parent, const QString& account, QString* password)>;
bool askPassword(QWidget* parent, const QString& account, QString* password);
void setPasswordAsker(PasswordAsker asker);

} // namespace EMailDialogs
