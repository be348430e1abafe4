#include "ReportSelection.h"

#include "app/TGlobals.h"
#include "data/ConnectionStrings.h"
#include "data/DbError.h"
#include "data/TableCursor.h"

bool OpenReportSelection(TableCursor& query, const QString& sql, QString* error)
{
    const TGlobals& g = Globals();
    query.close();
    query.setCommandText(sql);
    QStringList connections{PlainConnectionString(g.AppDir)};
    if (!g.ConnectionString.isEmpty())
        connections << g.ConnectionString;
    QString reason;
    for (const QString& connection : connections) {
        query.setConnectionString(connection);
        try {
            query.open();
            return true;
        } catch (const DbError& e) {
            query.close();
            reason = e.message();
        }
    }
    if (error)
        *error = reason;
    return false;
}
