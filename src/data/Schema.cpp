/*
 * Holds the single table definition of the file, built by makeTables on the first call to
 * tables(), and turns it into SQL. declaredType maps each column kind to a declared type,
 * createTableSql assembles one CREATE TABLE per table, and createTables runs them all with the
 * version stamp. missingTables compares the same list against sqlite_master, so a file can be
 * checked and only its absent tables reported.
 */
#include "Schema.h"

#include "SqlConnection.h"

namespace schema {

namespace {

// Every table starts with this key column named ID; the helpers fill only name, kind and, for
// text, the width.
Column id() { return {"ID", ColumnType::AutoInc}; }
Column text(const char* name, int size) { return {name, ColumnType::Text, size}; }
Column memo(const char* name) { return {name, ColumnType::Memo}; }
Column date(const char* name) { return {name, ColumnType::DateTime}; }
Column real(const char* name) { return {name, ColumnType::Float}; }
Column flag(const char* name) { return {name, ColumnType::Boolean}; }
Column integer(const char* name) { return {name, ColumnType::Integer}; }

// Eight tables, each column list in the order its CREATE TABLE statement gives the columns.
std::vector<Table> makeTables()
{
    return {
        {"AddrBook",
         {id(), text("AddrBookName", 50), text("AddrBookDesc", 150), text("AddrBookIcon", 150),
          memo("Comments"), date("DateCreated"), date("DateUpdated")}},
        {"Addresses",
         {id(), text("ADBOOKID", 50), text("LASTNAME", 50), text("FIRSTNAME", 50),
          text("MIDDLENAME", 30), text("ADDRESS1", 50), text("ADDRESS2", 50), text("CITY", 50),
          text("STATE", 2), text("COUNTRY", 25), text("ZIP", 9), text("ZIPEXT", 4),
          real("HOMEPHONE"), real("BUSIPHONE"), real("BUSPHNEEXT"), real("FAXNO"),
          real("CARPHONE"), flag("BRTHCD"), flag("BRTHGF"), flag("XMASCD"), flag("XMASGF"),
          date("BIRTHDATE"), text("ADTYPE", 10), text("SUBTYPE", 10), text("SALUTATION", 4),
          text("ADEMAIL1", 50), text("ADEMAIL2", 50), memo("COMMENTS"), text("PicturePath", 150),
          date("DateCreated"), date("DateUpdated")}},
        {"AddrType",
         {id(), text("TPTYPE", 20), text("TPDESC", 150), date("DateCreated"), date("DateUpdated")}},
        {"PersonalInfo",
         {id(), text("UserLastName", 25), text("UserFirstName", 25), text("UserMiddleName", 25),
          text("UserAddress", 50), text("UserCity", 50), text("UserState", 2),
          text("UserZipCode", 9), text("UserZipCodeExt", 4), text("UserCountry", 25),
          text("UserEMail1", 25), text("UserEMail2", 25), real("UserPhone"),
          real("UserCellPhoneNo"), real("UserBusPhone"), real("UserBusPhoneExt"),
          real("UserFaxNo"), text("UserEmergencyContact", 25), real("UserEmergencyPhone"),
          text("UserDoctorName", 25), real("UserDoctorPhone"), text("UserInsuranceNo", 35),
          text("UserBloodType", 20), text("UserBirthDate", 25), date("UserBirthDateDsp"),
          date("DateCreated"), date("DateUpdated")}},
        {"Schedule",
         {id(), text("ScheduleName", 25), text("ScheduleDesc", 150), text("ScheduleIcon", 250),
          memo("ScheduleMemo"), date("DateCreated"), date("DateUpdated")}},
        {"ScheduleDetail",
         {id(), text("ScheduleName", 25), text("ScheduleDate", 8), text("ScheduleBeginTime", 15),
          text("ScheduleEndTime", 15), date("ScheduleDateTimeDisp"), memo("ScheduleEvent"),
          integer("EventBkStrClr"), integer("EventTextClr"), text("EventFont", 25),
          flag("EventFItalic"), flag("EventFBold"), flag("EventFUndr"), integer("EventFSize"),
          date("DateCreated")}},
        {"NoteBook",
         {id(), text("NoteBookName", 25), text("NoteBookDesc", 150), text("NoteBookIcon", 250),
          memo("NoteBookMemo"), date("DateCreated"), date("DateUpdated")}},
        {"FormLetter",
         {id(), text("FrmLtrName", 50), text("FrmLtrDesc", 150), text("FrmLtrSal", 25),
          text("FrmLtrSalFmt", 25), flag("FrmLtrSemiC"), text("FrmLtrAName", 25),
          text("FrmLtrAddress", 25), text("FrmLtrCity", 25), text("FrmLtrState", 2),
          text("FrmLtrZip", 9), text("FrmLtrHdr", 25), text("FrmLtrSingtre", 25),
          text("FrmLtrClose", 25), memo("FrmLtrMemo"), date("DateCreated"),
          date("LastUpdated")}},
    };
}

} // namespace

const std::vector<Table>& tables()
{
    // A function-local static is built on first call, so other files' statics may use it safely
    // from their initialisers, and C++ makes that first build happen once even across threads.
    static const std::vector<Table> all = makeTables();
    return all;
}

QString declaredType(const Column& column)
{
    switch (column.type) {
    case ColumnType::AutoInc:
        // INTEGER PRIMARY KEY makes ID the row id, so an insert that leaves it null gets the next
        // number; AUTOINCREMENT keeps numbers of deleted rows from being reused.
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Text:
        // text("STATE", 2) gives "TEXT(2)"; SQLite does not enforce the width, which is kept only
        // in this declared text.
        return QStringLiteral("TEXT(%1)").arg(column.size);
    case ColumnType::Memo:
        return QStringLiteral("LONGTEXT");
    case ColumnType::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnType::Float:
        return QStringLiteral("DOUBLE");
    case ColumnType::Boolean:
        return QStringLiteral("BOOLEAN");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    }
    return {};
}

QString createTableSql(const Table& table)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << QStringLiteral("[%1] %2").arg(QLatin1String(column.name), declaredType(column));
    // For AddrType this yields CREATE TABLE [AddrType] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT,
    // [TPTYPE] TEXT(20), [TPDESC] TEXT(150), [DateCreated] DATETIME, [DateUpdated] DATETIME); the
    // brackets quote each name.
    return QStringLiteral("CREATE TABLE [%1] (%2)")
        .arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
}

void createTables(SqlConnection& connection)
{
    // Several windows keep cursors on one file; write-ahead logging lets them
    // read while another writes.
    connection.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    // The journal mode is set before BEGIN because SQLite refuses to switch into WAL inside a
    // transaction; WAL then stays recorded in the file.
    connection.exec(QStringLiteral("BEGIN"));
    try {
        for (const Table& table : tables())
            connection.exec(createTableSql(table));
        // The stamp is written inside the same transaction, so a file carries the version only if
        // all its tables were created.
        connection.exec(QStringLiteral("PRAGMA user_version = %1").arg(Version));
        connection.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // Any failure undoes the tables made so far, and the rethrow passes the original error on.
        connection.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QStringList missingTables(SqlConnection& connection)
{
    QStringList present;
    for (const auto& row :
         connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        present << row[0].toString();
    QStringList missing;
    for (const Table& table : tables()) {
        const QString name = QLatin1String(table.name);
        // Compared without case, as SQLite treats table names; tables in the file but not in the
        // definition, such as sqlite_sequence made by AUTOINCREMENT, are ignored.
        if (!present.contains(name, Qt::CaseInsensitive))
            missing << name;
    }
    // An empty list means every defined table exists; a new empty file gives all eight names.
    return missing;
}

} // namespace schema
