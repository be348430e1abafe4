/*
 * Builds a reproducible SQLite file for the benchmarks and measures or reads such files
 * afterwards. writeAddressFile deletes any old file, creates the schema and, inside one
 * transaction, writes the address books, the addresses, then the schedules and their entries.
 * Every value comes from one xorshift generator with a fixed seed, so each row depends on how many
 * draws came before it. ScheduleEntryWriter prepares its insert once and rebinds it for each
 * entry. writeEncryptedCopy, valueBytes and readAllRows work on a finished file: they encrypt a
 * copy, sum the sizes of a table's values, and read rows into QVariants.
 */
#include "BenchData.h"

#include "data/DatabasePassword.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "schedules/ScheduleTimes.h"

#include <QDate>
#include <QFile>
#include <QVariant>
#include <iterator>
#include <sqlite3.h>

namespace benchdata {

namespace {

// Xorshift generator, so the same seed gives the same sequence on every platform; a zero state
// would stay zero and return only zeros.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Returns a value in [0, n) by modulo, so n must be positive; below(4) gives 0 to 3.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// Thirty starts and thirty ends give 900 last names, some with an apostrophe, a space or a hyphen.
const char* const NameStarts[] = {"Mc", "Ander", "Bald", "Carl", "Dan", "Eld", "Fitz", "Gold",
                                  "Har", "Iver", "John", "Kirk", "Lind", "Mor", "Nel", "O'Bri",
                                  "Peter", "Quin", "Ros", "Stan", "Thom", "Ul", "Van der ",
                                  "Wil", "Xav", "Young", "Zim", "de la ", "Ber", "Cham"};
const char* const NameEnds[] = {"son", "sen", "ley", "ford", "win", "ton", "man", "berg",
                                "stein", "ez", "er", "ick", "wood", "ridge", "ham", "ton-Smith",
                                "ova", "ski", "dale", "field", "more", "ville", "ing", "ard",
                                "ott", "en", "ay", "ins", "ock", "worth"};
// Includes accented names, so the UTF-8 literals are decoded with fromUtf8.
const char* const FirstNames[] = {
    "James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael", "Linda", "William",
    "Elizabeth", "David", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah",
    "Charles", "Karen", "Chris", "Nancy", "Daniel", "Lisa", "Matthew", "Betty", "Anthony",
    "Margaret", "Mark", "Sandra", "Donald", "Ashley", "Steven", "Kimberly", "Paul", "Emily",
    "Andrew", "Donna", "Joshua", "Michelle", "Kenneth", "Dorothy", "Kevin", "Carol", "Brian",
    "Amanda", "George", "Melissa", "Edward", "Deborah", "Zoë", "José", "Åsa", "Jürgen"};
const char* const Cities[] = {"Springfield", "Riverton", "Lakeside", "Fairview", "Greenville",
                              "Madison", "Georgetown", "Franklin", "Clinton", "Salem"};
const char* const States[] = {"IL", "OR", "MA", "NY", "TX", "CA", "OH", "WA"};

// Last names mostly capitalised, some all lower or upper case, as people
// type them.
QString lastName(Random& random)
{
    QString name = QString::fromUtf8(NameStarts[random.below(std::size(NameStarts))])
        + QString::fromUtf8(NameEnds[random.below(std::size(NameEnds))]);
    // One draw in ten lowercases the name and one in ten uppercases it, so "Ander" plus "son" is
    // stored as "anderson", "ANDERSON" or, eight times in ten, "Anderson".
    const int form = random.below(10);
    if (form == 0)
        return name.toLower();
    if (form == 1)
        return name.toUpper();
    return name;
}

double phone(Random& random)
{
    // Adds the remainder of a division by 7999999999 to 2000000000, which gives ten digits from
    // 2000000000 to 9999999998, stored as a double.
    return 2000000000.0 + static_cast<double>(random.next() % 7999999999ULL);
}

const char* const Events[] = {"Meeting", "Call back", "Dentist", "Lunch", "Review - budget",
                              "Training", "Pick up the kids", "Gym", "Haircut", "Plan the week"};

// Entries as a planner fills them over the years: a few quarter-hour
// entries a day in working hours, one day after another.
void writeScheduleEntries(SqlConnection& connection, Random& random, int entries)
{
    // The Schedule rows are written before any entry that names them.
    SqlStatement schedule(connection, QStringLiteral("INSERT INTO [Schedule] ([ScheduleName], [ScheduleDesc], "
                                                     "[DateCreated], [DateUpdated]) VALUES (?, ?, ?, ?)"));
    for (const char* name : Schedules) {
        schedule.bind(1, QString::fromUtf8(name));
        schedule.bind(2, QStringLiteral("Entries for %1").arg(QString::fromUtf8(name)));
        schedule.bind(3, 45000.5);
        schedule.bind(4, 45000.5);
        schedule.step();
        schedule.reset();
    }
    ScheduleEntryWriter writer(connection);
    const QDate first(2019, 1, 1);
    constexpr int PerDay = 8;
    for (int i = 0; i < entries; ++i) {
        const int day = i / PerDay;
        // Each day's eight entries start in windows five slots apart, plus 0 to 3 slots. For i =
        // 10 this is day 1, window 2, so the entry begins at FirstActiveSlot + 10 + r.
        const int begin = ScheduleTimes::FirstActiveSlot + (i % PerDay) * 5 + random.below(4);
        // Even entries go to Schedules[0] and odd ones to one of the other three, so "Work" gets
        // half of them.
        const char* schedule = i % 2 == 0 ? Schedules[0] : Schedules[1 + random.below(ScheduleCount - 1)];
        const int end = begin + 1 + random.below(4);
        // begin / 96.0 adds the slot as a fraction of a day of 96 quarter-hours, on top of the day
        // count.
        writer.write(QString::fromUtf8(schedule), first.addDays(day), begin, end, 43466.0 + day + begin / 96.0,
                     QString::fromUtf8(Events[random.below(std::size(Events))]));
    }
}

} // namespace

// The statement is prepared once and owned by the writer, so the connection has to outlive it.
ScheduleEntryWriter::ScheduleEntryWriter(SqlConnection& connection)
    : insert_(std::make_unique<SqlStatement>(
          connection, QStringLiteral("INSERT INTO [ScheduleDetail] ([ScheduleName], [ScheduleDate], "
                                     "[ScheduleBeginTime], [ScheduleEndTime], [ScheduleDateTimeDisp], "
                                     "[ScheduleEvent], [EventBkStrClr], [EventTextClr], [EventFont], "
                                     "[EventFSize], [DateCreated]) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
{
}

// Defined here because the header only forward-declares SqlStatement, and unique_ptr needs the
// complete type to delete it.
ScheduleEntryWriter::~ScheduleEntryWriter() = default;

// Binds all eleven parameters, steps once and resets, so the next call can reuse the same prepared
// statement. Colours, font, size and creation time are the same for every entry.
void ScheduleEntryWriter::write(const QString& schedule, const QDate& day, int begin, int end, double when,
                                const QString& event)
{
    SqlStatement& insert = *insert_;
    insert.bind(1, schedule);
    insert.bind(2, ScheduleTimes::DateKey(day));
    insert.bind(3, ScheduleTimes::label12(begin));
    insert.bind(4, ScheduleTimes::label12(end));
    insert.bind(5, when);
    insert.bind(6, event);
    insert.bind(7, 0x00E0F0FF);
    insert.bind(8, 0);
    insert.bind(9, QStringLiteral("DejaVu Sans"));
    insert.bind(10, 9);
    insert.bind(11, 45000.5);
    insert.step();
    insert.reset();
}

const char* const Schedules[ScheduleCount] = {"Work", "Home", "Club", "Family"};

const char* const Books[BookCount] = {"Family", "Friends", "Work", "Clients", "Suppliers", "School",
                                      "Church", "Club", "Neighbours", "Doctors", "Christmas cards",
                                      "Old colleagues", "Tennis", "Choir", "Book group", "Trades",
                                      "Holiday", "Emergency", "Kids' friends", "*Default"};

void writeAddressFile(const QString& path, int addresses, int scheduleEntries)
{
    // Removing the old file lets createTables start on an empty database.
    QFile::remove(path);
    SqlConnection connection(path, QString(), true);
    schema::createTables(connection);
    // Addresses and schedule entries share this generator, so the entries depend on how many
    // addresses come first.
    Random random(20240611);
    // All inserts, including the schedule entries, are in one transaction, which is committed only
    // after writeScheduleEntries returns.
    connection.exec(QStringLiteral("BEGIN"));
    {
        SqlStatement book(connection, QStringLiteral("INSERT INTO [AddrBook] ([AddrBookName], "
                                                     "[AddrBookDesc], [DateCreated], [DateUpdated]) VALUES (?, ?, ?, ?)"));
        for (const char* name : Books) {
            book.bind(1, QString::fromUtf8(name));
            book.bind(2, QStringLiteral("Addresses for %1").arg(QString::fromUtf8(name)));
            book.bind(3, 45000.5);
            book.bind(4, 45000.5);
            book.step();
            book.reset();
        }
        SqlStatement insert(
            connection,
            QStringLiteral("INSERT INTO [Addresses] ([ADBOOKID], [LASTNAME], [FIRSTNAME], [MIDDLENAME], "
                           "[ADDRESS1], [CITY], [STATE], [ZIP], [HOMEPHONE], [BUSIPHONE], [BRTHCD], "
                           "[XMASCD], [BIRTHDATE], [ADTYPE], [ADEMAIL1], [DateCreated], [DateUpdated]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < addresses; ++i) {
            const QString last = lastName(random);
            const QString first = QString::fromUtf8(FirstNames[random.below(std::size(FirstNames))]);
            // Address i with i % 10 == 0 goes to Books[0], and the others are spread over the
            // remaining 19 books.
            const char* book = i % 10 == 0 ? Books[0] : Books[1 + random.below(BookCount - 1)];
            insert.bind(1, QString::fromUtf8(book));
            insert.bind(2, last);
            insert.bind(3, first);
            // The middle name is set one time in three; otherwise it is NULL.
            insert.bind(4, random.below(3) == 0 ? QVariant(QStringLiteral("A.")) : QVariant());
            insert.bind(5, QStringLiteral("%1 Main Street").arg(1 + random.below(9999)));
            insert.bind(6, QString::fromUtf8(Cities[random.below(std::size(Cities))]));
            insert.bind(7, QString::fromUtf8(States[random.below(std::size(States))]));
            // ZIP codes from 10000 to 99998, stored as text.
            insert.bind(8, QString::number(10000 + random.below(89999)));
            insert.bind(9, phone(random));
            // phone() is called only when the business phone is chosen, so whether it is set
            // changes every draw that follows.
            insert.bind(10, random.below(2) == 0 ? QVariant(phone(random)) : QVariant());
            insert.bind(11, random.below(2));
            insert.bind(12, random.below(2));
            insert.bind(13, 10000.0 + random.below(30000));
            insert.bind(14, QStringLiteral("Personal"));
            insert.bind(15, QStringLiteral("%1.%2@example.com").arg(first.toLower(), last.toLower()));
            // DateCreated rises by 0.001 for each address, while DateUpdated is the same for all
            // of them.
            insert.bind(16, 45000.25 + i / 1000.0);
            insert.bind(17, 45100.75);
            insert.step();
            insert.reset();
        }
    }
    writeScheduleEntries(connection, random, scheduleEntries);
    connection.exec(QStringLiteral("COMMIT"));
    // Truncating the write-ahead log moves every page into the main file, so a copy of that file
    // alone holds all the rows.
    connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void writeEncryptedCopy(const QString& plainPath, const QString& copyPath, const QString& password)
{
    {
        // The inner scope closes this connection before the file is copied.
        SqlConnection connection(plainPath, QString());
        connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::remove(copyPath);
    // QFile::copy does not overwrite an existing file, which is why the old copy is removed first.
    QFile::copy(plainPath, copyPath);
    QString error;
    // Changes the copy's password from empty to `password`; on failure the message is thrown as a
    // DbError.
    if (!changeDatabasePassword(copyPath, QString(), password, &error))
        throw DbError(error);
}

std::uint64_t valueBytes(const QString& path, const QString& password, const QString& table)
{
    SqlConnection connection(path, password);
    // The table name goes into the SQL inside brackets, not as a bound parameter.
    SqlStatement select(connection, QStringLiteral("SELECT * FROM [%1]").arg(table));
    sqlite3_stmt* stmt = select.handle();
    const int columns = sqlite3_column_count(stmt);
    std::uint64_t bytes = 0;
    while (select.step()) {
        for (int c = 0; c < columns; ++c) {
            // SQLITE_NULL adds nothing and integers and floats add 8 each. Text and blobs add
            // sqlite3_column_bytes, which for text is its UTF-8 length, so "Åsa" counts 4.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                bytes += 8;
                break;
            default:
                bytes += static_cast<std::uint64_t>(sqlite3_column_bytes(stmt, c));
            }
        }
    }
    return bytes;
}

// Reads until step() reports no further row and copies each column as a QVariant. Each row
// reserves the column count up front.
std::vector<std::vector<QVariant>> readAllRows(SqlStatement& select)
{
    const int columns = select.columnCount();
    std::vector<std::vector<QVariant>> rows;
    while (select.step()) {
        std::vector<QVariant> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(select.value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace benchdata
