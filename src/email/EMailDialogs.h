#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file dialog the e-mail window puts in front of the user, in one place
// so that a test can answer it. (The mail password is asked by
// MailPasswordDialog, a dialog of our own that tests answer like a person.)
namespace EMailDialogs {

// The e-mail window's one file open dialog: `filter` ("Zip Files|*.Zip|All
// Files|*.*" or empty for every file) and the filter position it starts on;
// on OK the chosen path, with the position the user left it on in
// `filterIndex`. Empty when cancelled.
using FileChooser = std::function<QString(QWidget* parent, const QString& filter, int* filterIndex)>;
QString chooseFile(QWidget* parent, const QString& filter, int* filterIndex);
void setFileChooser(FileChooser chooser);

} // namespace EMailDialogs
