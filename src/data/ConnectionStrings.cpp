/*
 * Builds the two stored connection strings and reads the database path, and the password, back out
 * of either. The plain one names only the database folder; the login one carries password, user
 * and database path. Parsing matches the fixed text pieces around the inserted values. Values are
 * inserted unescaped, so a value may contain a piece itself, and the parser tries each split until
 * one fits.
 */
#include "ConnectionStrings.h"

namespace {

const QChar quote = QLatin1Char('"');

const QString plainHead =
    QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=");
const QString loginHead = QStringLiteral("Provider=MSDASQL.1;Password=");
const QString loginAfterPassword = QStringLiteral(";Persist Security Info=True;User ID=");
const QString loginAfterUser = QStringLiteral(";Extended Properties=\"DSN=MS Access 97 Database;DBQ=");
const QString loginTail = QStringLiteral(";UID=admin;\"");
const QString pwdKey = QStringLiteral("PWD=");
const QString defaultDirKey = QStringLiteral(";DefaultDir=");
const QString plainAfterDir = QStringLiteral(";Driver={Microsoft Access Driver (*.mdb)};");
const QString loginAfterDir = QStringLiteral(";DriverId=281;FIL=MS Access;FILEDSN=");

// The database path of "DBQ=<path>;DefaultDir=<dir><dirTail>", read from
// `from`. Paths are inserted unescaped, so ";DefaultDir=" may stand more than
// once; the split where the path is the folder's "Quillery.Mdb" wins, else
// the first one.
QString pathBefore(const QString& s, int from, const QString& dirTail)
{
    // The text after the folder is searched from the end, since the folder may contain it; when it
    // is absent or stands before `from` there is no path.
    const int dirTailAt = s.lastIndexOf(dirTail);
    if (dirTailAt < from)
        return {};
    int first = -1;
    for (int at = s.indexOf(defaultDirKey, from); at >= 0 && at < dirTailAt;
         at = s.indexOf(defaultDirKey, at + 1)) {
        if (first < 0)
            first = at;
        const QString path = s.mid(from, at - from);
        const int dirFrom = at + defaultDirKey.size();
        const QString dir = s.mid(dirFrom, dirTailAt - dirFrom);
        // With appDir "/x;DefaultDir=/y" the first key gives path "/x" against folder
        // "/y/Quillery.Mdb;DefaultDir=/x;DefaultDir=/y", no match; the second gives path
        // "/x;DefaultDir=/y/Quillery.Mdb" and folder "/x;DefaultDir=/y", which match.
        if (path.compare(dir + QStringLiteral("/Quillery.Mdb"), Qt::CaseInsensitive) == 0)
            return path;
    }
    return first < 0 ? QString() : s.mid(from, first - from);
}

} // namespace

QString PlainConnectionString(const QString& appDir)
{
    return plainHead + quote + QStringLiteral("DBQ=") + appDir + QStringLiteral("/Quillery.Mdb")
        + defaultDirKey + appDir
        + QStringLiteral(";Driver={Microsoft Access Driver (*.mdb)};DriverId=51;FIL=MS Access")
        + QStringLiteral(";FILEDSN=C:\\Program Files\\Common Files\\ODBC\\Data Sources\\Microsoft "
                         "Access Files.dsn;MaxBufferSize=2048;MaxScanRows=8;PageTimeout=5;"
                         "SafeTransactions=0;Threads=3;UID=admin;UserCommitSync=Yes;")
        + quote;
}

QString LoginConnectionString(const QString& password, const QString& userId,
                              const QString& databasePath, const QString& appDir)
{
    return loginHead + password + loginAfterPassword + userId + loginAfterUser + databasePath
        + defaultDirKey + appDir
        + QStringLiteral(";DriverId=281;FIL=MS Access;FILEDSN=C:\\Program Files\\Common Files\\"
                         "ODBC\\Data Sources\\MS Access 97 Database (not sharable).dsn;"
                         "MaxBufferSize=2048;PageTimeout=5;PWD=")
        + password + loginTail;
}

ConnectionTarget parseConnectionString(const QString& s)
{
    ConnectionTarget target;
    if (s.startsWith(plainHead + quote + QStringLiteral("DBQ="))) {
        // Skips plainHead, the quote (1) and "DBQ=" (4).
        const int from = plainHead.size() + 5;
        target.databasePath = pathBefore(s, from, plainAfterDir);
        target.valid = !target.databasePath.isEmpty();
        return target;
    }
    // Neither head: the target goes back as it was made.
    if (!s.startsWith(loginHead) || !s.endsWith(loginTail))
        return target;

    // The password stands twice: right after "Password=" and right before
    // the closing ";UID=admin;". Take the split where both copies agree.
    int at = s.indexOf(loginAfterPassword, loginHead.size());
    while (at >= 0) {
        const QString password = s.mid(loginHead.size(), at - loginHead.size());
        const QString pwdTail = pwdKey + password + loginTail;
        // A password holding ";Persist Security Info=True;User ID=" makes the first split too
        // short; its "PWD=" copy then does not end the string, and the loop tries the next
        // occurrence.
        if (s.endsWith(pwdTail)) {
            const int userFrom = at + loginAfterPassword.size();
            const int dbqAt = s.indexOf(loginAfterUser, userFrom);
            if (dbqAt >= 0) {
                const int from = dbqAt + loginAfterUser.size();
                // The trailing PWD copy and tail are cut off first, so the folder search ends
                // before the second password copy.
                target.databasePath = pathBefore(s.left(s.size() - pwdTail.size()), from, loginAfterDir);
                target.password = password;
                target.valid = !target.databasePath.isEmpty();
                return target;
            }
        }
        at = s.indexOf(loginAfterPassword, at + 1);
    }
    return target;
}
