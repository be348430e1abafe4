#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// Where the program keeps its files: "--data-dir DIR" when the command line
// says so, else ProgramFolders::defaultDataDir (beside the executable for a
// build or portable copy, the user's data folder for an installed one). Returns an empty string and sets
// `error` when the arguments are wrong.
QString appDirFromArguments(const QStringList& arguments, const QString& executableDir,
                            QString* error);

class TAddrBook1;
class TLoadForm1;

// The main window, hidden, with the secondary windows it owns registered in
// their fixed order (each made when first used). Showing the main window
// brings the program up.
std::unique_ptr<TAddrBook1> createWindows(const QString& appDir, TLoadForm1* splash);

// Start-up and the event loop: the splash window, the main window and the
// secondary windows in their fixed order.
int runQuillery(int argc, char** argv);
