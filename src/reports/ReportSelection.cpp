/*
 * Tries each held connection string in turn. The first that opens the statement wins; if all fail,
 * the query is left closed and the last engine message is reported.
 */
#include "ReportSelection.h"

#include "data/DbError.h"
#include "data/OpenWindowTable.h"
#include "data/TableCursor.h"

bool OpenReportSelection(TableCursor& query, const QString& sql, QString* error)
{
    query.close();
    query.setCommandText(sql);
    QString reason;
    for (const QString& connection : HeldConnectionStrings()) {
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
