#pragma once

#include <QString>

// Where the program finds its own read-only files (help pages, button
// pictures) and where it keeps the user's files, for the three ways it is
// run: from its build folder, as a portable copy in a folder of its own, and
// installed with `cmake --install` (executable in <prefix>/bin, pages in
// <prefix>/share/quillery).
namespace ProgramFolders {

// True when `executableDir` is "<prefix>/bin" of an installed copy: the help
// pages stand in "<prefix>/share/quillery", not beside the executable.
bool isInstalled(const QString& executableDir);

// The folder holding "Help" and "Bmps": the executable's own folder, or the
// installed share folder.
QString resourceDir(const QString& executableDir);

// A file of the program's own ("Bmps/Undo.bmp"): the copy in the data
// folder `appDir` when there is one (a portable copy keeps them together),
// else the one in resourceDir(executableDir). Letter case is matched the way
// resolveFileName does; the data folder's path is returned when neither
// exists, so a message names the place the user knows.
QString programFile(const QString& appDir, const QString& executableDir, const QString& name);

// The folder for the database, "Options.INI" and "Colors.Ini" when the
// command line names none: beside the executable for a build or a portable
// copy whose folder is writable, else the user's data folder
// (QStandardPaths::AppDataLocation, made when missing). Empty when that
// folder cannot be made.
QString defaultDataDir(const QString& executableDir);

} // namespace ProgramFolders
