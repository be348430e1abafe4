#pragma once

#include <QString>

// The two connection strings every window builds to open its tables. They are
// kept word for word as the program has always written them; the data layer
// reads only the database path and the password back out of them.

// "Provider=MSDASQL.1;...DBQ=<appDir>/Quillery.Mdb;DefaultDir=<appDir>;..."
QString PlainConnectionString(const QString& appDir);

// "Provider=MSDASQL.1;Password=<password>;...DBQ=<databasePath>;...PWD=<password>;UID=admin;"
QString LoginConnectionString(const QString& password, const QString& userId,
                              const QString& databasePath, const QString& appDir);

struct ConnectionTarget
{
    QString databasePath;
    QString password; // empty for the plain string
    bool valid = false;
};

// Reads the database path and the password out of either string. Values are
// inserted unescaped, so a password or path may itself hold ";" or "=": the
// parser relies on the fixed text around each value, not on separators.
ConnectionTarget parseConnectionString(const QString& connectionString);
