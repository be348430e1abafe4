#pragma once

#include <QString>

// The database file beside the program: found ignoring letter case, created
// with every table when it is missing, and checked (as far as it can be read
// without a password) before any window opens a table.
struct DatabaseFileStatus
{
    enum Kind {
        Ready,     // a readable database with every table
        Created,   // did not exist; made now with every table
        Protected, // exists but is not plaintext: encrypted, or not a database at all
        Unusable,  // exists but is not a usable database; `message` says why
    };
    Kind kind = Unusable;
    QString path;    // the file's path, letter case as found on disk
    QString message; // for Unusable: a sentence naming the file
};

// Never overwrites or changes an existing file.
DatabaseFileStatus prepareDatabaseFile(const QString& appDir);

// After a keyed open succeeded: the tables the file lacks, as a message
// naming the file, or an empty string when every table is there.
QString checkTables(const QString& path, const QString& password);
