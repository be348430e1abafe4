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
        Protected, // exists and is encrypted: the password is needed
        Unusable,  // exists but cannot be used; `message` says why
    };
    Kind kind = Unusable;
    QString path;    // the file's path, letter case as found on disk
    QString message; // for Unusable: a sentence naming the file
    // The file has a plaintext header but its pages do not read back: a
    // backup can be restored over it.
    bool damaged = false;
    // Not empty when the file opens but changes cannot be saved (the file or
    // its folder may not be written): the notice to show the user.
    QString readOnlyNotice;
    // Every page was read and found whole (not only the first ones).
    bool pagesRead = false;
};

// Cleans up what an interrupted creation, password change or restore left,
// then checks or creates the file. Never overwrites or changes an existing
// database file.
// Every page of a plain file is read unless `readEveryPage` is false; then
// only what opening needs (header and schema) is read, and the caller reads
// the rest later with checkWholeFile.
DatabaseFileStatus prepareDatabaseFile(const QString& appDir, bool readEveryPage = true);

// After a keyed open succeeded: the tables the file lacks, as a message
// naming the file, or an empty string when every table is there.
QString checkTables(const QString& path, const QString& password);

// Reads every page of the file with `password` (empty for a plain file).
// Empty when the file is whole; otherwise a message saying it is damaged.
// `wrongPassword` is set when an encrypted file did not open with the key.
QString checkWholeFile(const QString& path, const QString& password, bool* wrongPassword = nullptr);

// The same for what opening needs only (the header and the schema's pages):
// a wrong password or a damaged header shows here at once, whatever the
// file's size.
QString checkFileOpens(const QString& path, const QString& password, bool* wrongPassword = nullptr);

// Makes a new database file with every table, built under a temporary name
// in the same folder and renamed when complete: a crash leaves no file, or a
// whole one. False with a message when it could not be made.
bool createDatabaseFile(const QString& path, QString* error);

// Removes the temporary files of an interrupted creation, password change
// or restore beside `path`, and makes companion files that an older
// read-only run left unwritable usable again.
void cleanUpLeftovers(const QString& path);

// The names of the temporary files, for the steps that make them.
namespace leftovers {
QString creating(const QString& path);       // a new file being built
QString converting(const QString& path);     // a copy under a new password
QString beforePassword(const QString& path); // the file as it was before a password change
QString restoring(const QString& path);      // a backup being put in place
} // namespace leftovers
