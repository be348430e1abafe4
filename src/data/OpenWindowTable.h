#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TableCursor;
class TGlobals;

// How a window opens each of its tables: first with the plain connection
// string; when that fails (the file is protected by a password), through the
// login step, which may ask the user for the password once.
enum class OpenVariant {
    A, // retry with the stored login string whatever the login step answered
    B, // retry only when the login step succeeded; otherwise stay closed
};

// The login step: the main window's BuildLoginConnection. Given the database
// path it answers whether a login string is now in TGlobals::ConnectionString.
using LoginStep = std::function<bool(const QString& databasePath)>;

// Installed once by the main window; without one, the login step fails.
void setLoginStep(LoginStep step);

// Opens `cursor` on `tableName`. The first failure is caught; an error of
// the retry is not.
void OpenWindowTable(TableCursor& cursor, const QString& tableName, OpenVariant variant);

// The strings a table opens with when no one may be asked for a password,
// in the order tried: the plain one, then the login string held from an
// earlier login.
QStringList HeldConnectionStrings();

// Starts reading `tableName` for a window that will open it with
// OpenWindowTable (its filter and sort set as the opening will have them),
// on a thread of its own and with the strings that opening would use: the
// plain one, then the login string held from an earlier login; the rows are
// also ordered ahead by `sortAhead`, the sort the window sets once open.
// Nothing is asked of the user here; the opening still does that when it
// must.
void PrefetchWindowTable(TableCursor& cursor, const QString& tableName, const QString& sortAhead = {});

// The login step's rule, free of any window: asks for the password through
// `askPassword` (which fills DbPassword, DbUserId and DialogCancelled) only
// while no password is held, then builds the login string.
bool BuildLoginConnection(TGlobals& globals, const QString& databasePath,
                          const std::function<void()>& askPassword);
