#pragma once

#include <QString>

class TableCursor;

// Opens a report's selection statement on `query`: with the plain
// connection string first and, when the file is protected and a login
// string is held, with that. False, with the engine's reason, when it could
// not be opened; the query is then closed.
bool OpenReportSelection(TableCursor& query, const QString& sql, QString* error);
