// How fast the table cursor opens, sorts and locates on a large address
// table, against the plain cost of reading the same rows with one statement.
// Every window opens its own cursors, so these are the waits a user sees.
//
// The data: a "Quillery.Mdb" of 100,000 addresses over 20 address books, once
// plaintext and once encrypted. After the runs the program prints how many
// times the raw read an open plus sort takes.

#include "data/ConnectionStrings.h"
#include "data/DatabasePassword.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RowCount = 100'000;
const QString Password = QStringLiteral("Bench-Pass 7");
const QString SortFields = QStringLiteral("ADBOOKID;LASTNAME;FIRSTNAME");

// A fixed-seed generator: every run reads the same rows.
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
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

const char* const Books[] = {"Family", "Friends", "Work", "Clients", "Suppliers", "School",
                             "Church", "Club", "Neighbours", "Doctors", "Christmas cards",
                             "Old colleagues", "Tennis", "Choir", "Book group", "Trades",
                             "Holiday", "Emergency", "Kids' friends", "*Default"};

const char* const NameStarts[] = {"Mc", "Ander", "Bald", "Carl", "Dan", "Eld", "Fitz", "Gold",
                                  "Har", "Iver", "John", "Kirk", "Lind", "Mor", "Nel", "O'Bri",
                                  "Peter", "Quin", "Ros", "Stan", "Thom", "Ul", "Van der ",
                                  "Wil", "Xav", "Young", "Zim", "de la ", "Ber", "Cham"};
const char* const NameEnds[] = {"son", "sen", "ley", "ford", "win", "ton", "man", "berg",
                                "stein", "ez", "er", "ick", "wood", "ridge", "ham", "ton-Smith",
                                "ova", "ski", "dale", "field", "more", "ville", "ing", "ard",
                                "ott", "en", "ay", "ins", "ock", "worth"};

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
    const int form = random.below(10);
    if (form == 0)
        return name.toLower();
    if (form == 1)
        return name.toUpper();
    return name;
}

double phone(Random& random)
{
    return 2000000000.0 + static_cast<double>(random.next() % 7999999999ULL);
}

struct DataFile
{
    QString label;
    QString dir;
    QString path;
    QString password;
    QString connectionString;
};

void fillAddresses(const QString& path)
{
    SqlConnection connection(path, QString(), true);
    schema::createTables(connection);
    Random random(20240611);
    connection.exec(QStringLiteral("BEGIN"));
    {
        SqlStatement book(connection, QStringLiteral("INSERT INTO [AddrBook] ([AddrBookName], "
                                                     "[AddrBookDesc], [DateCreated]) VALUES (?, ?, ?)"));
        for (const char* name : Books) {
            book.bind(1, QString::fromUtf8(name));
            book.bind(2, QStringLiteral("Addresses for %1").arg(QString::fromUtf8(name)));
            book.bind(3, 45000.5);
            book.step();
            book.reset();
        }
        SqlStatement insert(
            connection,
            QStringLiteral("INSERT INTO [Addresses] ([ADBOOKID], [LASTNAME], [FIRSTNAME], [MIDDLENAME], "
                           "[ADDRESS1], [CITY], [STATE], [ZIP], [HOMEPHONE], [BUSIPHONE], [BRTHCD], "
                           "[XMASCD], [BIRTHDATE], [ADTYPE], [ADEMAIL1], [DateCreated], [DateUpdated]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < RowCount; ++i) {
            const QString last = lastName(random);
            const QString first = QString::fromUtf8(FirstNames[random.below(std::size(FirstNames))]);
            insert.bind(1, QString::fromUtf8(Books[random.below(std::size(Books))]));
            insert.bind(2, last);
            insert.bind(3, first);
            insert.bind(4, random.below(3) == 0 ? QVariant(QStringLiteral("A.")) : QVariant());
            insert.bind(5, QStringLiteral("%1 Main Street").arg(1 + random.below(9999)));
            insert.bind(6, QString::fromUtf8(Cities[random.below(std::size(Cities))]));
            insert.bind(7, QString::fromUtf8(States[random.below(std::size(States))]));
            insert.bind(8, QString::number(10000 + random.below(89999)));
            insert.bind(9, phone(random));
            insert.bind(10, random.below(2) == 0 ? QVariant(phone(random)) : QVariant());
            insert.bind(11, random.below(2));
            insert.bind(12, random.below(2));
            insert.bind(13, 10000.0 + random.below(30000));
            insert.bind(14, QStringLiteral("Personal"));
            insert.bind(15, QStringLiteral("%1.%2@example.com").arg(first.toLower(), last.toLower()));
            insert.bind(16, 45000.25 + i / 1000.0);
            insert.bind(17, 45100.75);
            insert.step();
            insert.reset();
        }
    }
    connection.exec(QStringLiteral("COMMIT"));
}

// The two files, made once for the whole run.
struct Fixture
{
    QTemporaryDir root;
    DataFile plain;
    DataFile keyed;
};

Fixture* fixture = nullptr;

void makeFixture()
{
    fixture = new Fixture;
    if (!fixture->root.isValid())
        throw DbError(QStringLiteral("Could not make a temporary folder"));
    const QString plainDir = fixture->root.filePath(QStringLiteral("plain"));
    const QString keyedDir = fixture->root.filePath(QStringLiteral("keyed"));
    QDir().mkpath(plainDir);
    QDir().mkpath(keyedDir);
    const QString name = QStringLiteral("Quillery.Mdb");

    fillAddresses(plainDir + QLatin1Char('/') + name);
    // The encrypted file is the same data converted the way the password
    // dialog converts it.
    {
        // Bring the write-ahead log into the file before copying it.
        SqlConnection connection(plainDir + QLatin1Char('/') + name, QString());
        connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::copy(plainDir + QLatin1Char('/') + name, keyedDir + QLatin1Char('/') + name);
    QString error;
    if (!changeDatabasePassword(keyedDir + QLatin1Char('/') + name, QString(), Password, &error))
        throw DbError(error);

    fixture->plain = {QStringLiteral("plaintext"), plainDir, plainDir + QLatin1Char('/') + name,
                      QString(), PlainConnectionString(plainDir)};
    fixture->keyed = {QStringLiteral("encrypted"), keyedDir, keyedDir + QLatin1Char('/') + name,
                      Password,
                      LoginConnectionString(Password, QStringLiteral("Admin"),
                                            keyedDir + QLatin1Char('/') + name, keyedDir)};
}

void openCursor(TableCursor& cursor, const DataFile& file, const QString& table)
{
    cursor.setConnectionString(file.connectionString);
    cursor.setTableName(table);
    cursor.open();
}

// --- the benchmarks ------------------------------------------------------

// The baseline: one statement reading every row and column into memory,
// the least any static cursor has to do.
void rawRead(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state) {
        SqlConnection connection(file->path, file->password);
        SqlStatement select(connection, QStringLiteral("SELECT * FROM [Addresses]"));
        const int columns = select.columnCount();
        std::vector<std::vector<QVariant>> rows;
        while (select.step()) {
            std::vector<QVariant> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row.push_back(select.value(c));
            rows.push_back(std::move(row));
        }
        if (rows.size() != RowCount)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows.data());
    }
}

void cursorOpen(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state) {
        TableCursor cursor;
        openCursor(cursor, *file, QStringLiteral("Addresses"));
        benchmark::DoNotOptimize(cursor.recordCount());
    }
}

void cursorOpenSort(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state) {
        TableCursor cursor;
        openCursor(cursor, *file, QStringLiteral("Addresses"));
        cursor.setSort(SortFields);
        benchmark::DoNotOptimize(cursor.recordCount());
    }
}

// The sort alone, on a cursor that is already open.
void sortOnly(benchmark::State& state, const DataFile* file)
{
    TableCursor cursor;
    openCursor(cursor, *file, QStringLiteral("Addresses"));
    for (auto _ : state) {
        cursor.setSort(SortFields);
        state.PauseTiming();
        cursor.setSort(QString());
        state.ResumeTiming();
    }
}

// What the address window does on every key typed into its search box:
// find the first name in the current book starting with the typed text.
void prefixLocate(benchmark::State& state, const DataFile* file)
{
    TableCursor cursor;
    openCursor(cursor, *file, QStringLiteral("Addresses"));
    cursor.setSort(SortFields);

    // Search keys taken from rows spread over the table, so that each one
    // has a match.
    std::vector<QVariantList> keys;
    const int count = cursor.recordCount();
    for (int i = 0; i < 257; ++i) {
        cursor.setRecNo(1 + static_cast<int>((static_cast<qint64>(i) * 7919) % count));
        const QString last = cursor.fieldByName(QStringLiteral("LASTNAME")).asString();
        keys.push_back({cursor.fieldByName(QStringLiteral("ADBOOKID")).asString(),
                        last.left(1 + i % 4)});
    }
    std::size_t k = 0;
    std::int64_t misses = 0;
    for (auto _ : state) {
        if (!cursor.locate(QStringLiteral("ADBOOKID;LASTNAME"), keys[k], true))
            ++misses;
        k = (k + 1) % keys.size();
    }
    if (misses)
        state.SkipWithError("a locate found nothing");
}

// A window opening its own cursor while another cursor already has the file
// open: a small table, so the time is the cost of the connection itself.
// With `freshKey` the derived key is dropped first, which shows what every
// open would cost without the key cache.
void secondOpen(benchmark::State& state, const DataFile* file, bool freshKey)
{
    TableCursor first;
    openCursor(first, *file, QStringLiteral("Addresses"));
    for (auto _ : state) {
        if (freshKey)
            sqlcipher::forgetDerivedKeys();
        TableCursor second;
        openCursor(second, *file, QStringLiteral("AddrBook"));
        benchmark::DoNotOptimize(second.recordCount());
    }
}

// --- reporting -----------------------------------------------------------

// The console output as usual, plus the times kept by benchmark name (the
// median where runs were repeated) for the ratios printed at the end.
class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / multiplier;
                cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime() / multiplier;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
};

void registerAll()
{
    for (const DataFile* file : {&fixture->plain, &fixture->keyed}) {
        const std::string label = file->label.toStdString();
        const auto heavy = [](benchmark::internal::Benchmark* b) {
            b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
        };
        heavy(benchmark::RegisterBenchmark(("raw_read/" + label).c_str(), rawRead, file));
        heavy(benchmark::RegisterBenchmark(("cursor_open/" + label).c_str(), cursorOpen, file));
        heavy(benchmark::RegisterBenchmark(("sort_only/" + label).c_str(), sortOnly, file));
        heavy(benchmark::RegisterBenchmark(("cursor_open_sort/" + label).c_str(), cursorOpenSort, file));
        benchmark::RegisterBenchmark(("prefix_locate/" + label).c_str(), prefixLocate, file)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("second_open/" + label).c_str(), secondOpen, file, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("second_open_key_derived_each_time/encrypted", secondOpen,
                                 &fixture->keyed, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void printRatios(const CapturingReporter& reporter)
{
    const auto find = [](const std::map<std::string, double>& times, const std::string& name) {
        const auto it = times.find(name);
        return it == times.end() ? -1.0 : it->second;
    };
    const auto time = [&](const std::string& name) { return find(reporter.seconds, name); };
    const auto cpu = [&](const std::string& name) { return find(reporter.cpuSeconds, name); };
    std::printf("\n");
    // Wall-clock times as the user waits them; the processor times beside
    // them say the same without the noise of other work on the machine.
    for (const char* label : {"plaintext", "encrypted"}) {
        const std::string raw = std::string("raw_read/") + label;
        const std::string sorted = std::string("cursor_open_sort/") + label;
        if (time(raw) > 0 && time(sorted) > 0)
            std::printf("ratio %s: %.2f (open+sort %.1f ms / raw read %.1f ms; processor time %.2f)\n",
                        label, time(sorted) / time(raw), time(sorted) * 1e3, time(raw) * 1e3,
                        cpu(sorted) / cpu(raw));
    }
    for (const char* label : {"plaintext", "encrypted"}) {
        const double locate = time(std::string("prefix_locate/") + label);
        if (locate > 0)
            std::printf("locate %s: %.1f us\n", label, locate * 1e6);
    }
    const double cached = time("second_open/encrypted");
    const double derived = time("second_open_key_derived_each_time/encrypted");
    if (cached > 0)
        std::printf("second encrypted open: %.2f ms", cached * 1e3);
    if (cached > 0 && derived > 0)
        std::printf(" (%.2f ms when the key is derived again)", derived * 1e3);
    if (cached > 0)
        std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        std::fprintf(stderr, "Writing %d addresses, plaintext and encrypted...\n", RowCount);
        makeFixture();
        // One open of each file first, as the program's start-up does: the
        // encrypted file's key is derived there.
        for (const DataFile* file : {&fixture->plain, &fixture->keyed}) {
            TableCursor cursor;
            openCursor(cursor, *file, QStringLiteral("AddrBook"));
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "Could not make the data files: %s\n", qPrintable(e.message()));
        return 1;
    }
    registerAll();
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter);
    delete fixture;
    return 0;
}
