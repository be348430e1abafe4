/*
 * Opens a window's table with the plain connection string for the application folder and, if that
 * throws DbError, retries through a login step that the main window installs with setLoginStep.
 * The step lives in a function-local static, so it exists whenever it is first asked for, and an
 * empty step counts as a failed login. Variant A reconnects with the held login string whatever
 * the step answers; variant B closes the cursor and reopens only after a successful step.
 */
#include "OpenWindowTable.h"

#include "ConnectionStrings.h"
#include "DbError.h"
#include "TableCursor.h"
#include "app/TGlobals.h"

namespace {

LoginStep& installedLoginStep()
{
    static LoginStep step;
    return step;
}

bool runLoginStep(const QString& databasePath)
{
    const LoginStep& step = installedLoginStep();
    return step ? step(databasePath) : false;
}

} // namespace

void setLoginStep(LoginStep step)
{
    installedLoginStep() = std::move(step);
}

void OpenWindowTable(TableCursor& cursor, const QString& tableName, OpenVariant variant)
{
    TGlobals& g = Globals();
    cursor.setConnectionString(PlainConnectionString(g.AppDir));
    cursor.setTableName(tableName);
    try {
        cursor.open();
        return;
    } catch (const DbError&) {
    }

    if (variant == OpenVariant::A) {
        runLoginStep(g.DatabasePath);
        cursor.setConnectionString(g.ConnectionString);
        cursor.open();
        return;
    }
    cursor.close();
    if (runLoginStep(g.DatabasePath)) {
        cursor.setConnectionString(g.ConnectionString);
        cursor.setTableName(tableName);
        cursor.open();
    }
}

QStringList HeldConnectionStrings()
{
    const TGlobals& g = Globals();
    QStringList connections{PlainConnectionString(g.AppDir)};
    if (!g.ConnectionString.isEmpty())
        connections << g.ConnectionString;
    return connections;
}

void PrefetchWindowTable(TableCursor& cursor, const QString& tableName, const QString& sortAhead)
{
    cursor.setTableName(tableName);
    cursor.prefetch(HeldConnectionStrings(), sortAhead);
}

bool BuildLoginConnection(TGlobals& g, const QString& databasePath,
                          const std::function<void()>& askPassword)
{
    if (g.DbPassword.isEmpty() && askPassword)
        askPassword();
    // The cancel flag is cleared here so the next login attempt does not see this cancel again.
    if (g.DialogCancelled) {
        g.DialogCancelled = false;
        return false;
    }
    g.ConnectionString = LoginConnectionString(g.DbPassword, g.DbUserId, databasePath, g.AppDir);
    return true;
}
