// How fast the table cursor opens, sorts and locates on a large address
// table, against the engine's own limit: a plain C loop stepping one
// statement and reading the same columns. Every window opens its own
// cursors, so these are the waits a user sees.
//
// The data: a "Quillery.Mdb" of 100,000 addresses over 20 address books (one
// of them, "Family", holding 10,000), once plaintext and once encrypted.
// After the runs the program prints each figure against its baseline (the
// figures with a goal timed side by side in rounds), and the cursor's memory
// against the bytes of the values it holds.

#include "BenchData.h"
#include "BenchReporter.h"
#include "BenchTiming.h"
#include "data/ConnectionStrings.h"
#include "data/DbError.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RowCount = 100'000;
const QString Password = QStringLiteral("Bench-Pass 7");
const QString SortFields = QStringLiteral("ADBOOKID;LASTNAME;FIRSTNAME");

struct DataFile
{
    QString label;
    QString dir;
    QString path;
    QString password;
    QString connectionString;
};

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

    benchdata::writeAddressFile(plainDir + QLatin1Char('/') + name, RowCount);
    benchdata::writeEncryptedCopy(plainDir + QLatin1Char('/') + name, keyedDir + QLatin1Char('/') + name, Password);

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

// The engine's limit: one statement stepped in C, every column of every row
// read (the text's bytes touched), nothing kept.
std::uint64_t readRawly(const DataFile& file, const char* sql, const QString& book = {})
{
    SqlConnection connection(file.path, file.password);
    SqlStatement select(connection, QString::fromUtf8(sql));
    if (!book.isNull())
        select.bind(1, book);
    sqlite3_stmt* stmt = select.handle();
    const int columns = sqlite3_column_count(stmt);
    std::uint64_t sum = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                sum += static_cast<std::uint64_t>(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                sum += static_cast<std::uint64_t>(sqlite3_column_double(stmt, c));
                break;
            default: {
                const auto* text = sqlite3_column_text(stmt, c);
                const int bytes = sqlite3_column_bytes(stmt, c);
                sum += static_cast<std::uint64_t>(bytes) + (bytes ? text[bytes - 1] : 0);
            }
            }
        }
    }
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("raw read failed"));
    return sum;
}

std::uint64_t readTableRawly(const DataFile& file)
{
    return readRawly(file, "SELECT rowid, * FROM [Addresses]");
}

// What the names and addresses window reads: one book's rows.
std::uint64_t readBookRawly(const DataFile& file)
{
    return readRawly(file, "SELECT rowid, * FROM [Addresses] WHERE [ADBOOKID] = ?", benchdata::BigBook);
}

void rawLoop(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readTableRawly(*file));
}

void rawBookScan(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readBookRawly(*file));
}

// The cursor as a window uses it: open, sort, find a name by its prefix.
// False when the name was not found.
bool openSortLocate(const DataFile& file)
{
    TableCursor cursor;
    openCursor(cursor, file, QStringLiteral("Addresses"));
    cursor.setSort(SortFields);
    const bool found =
        cursor.locate(QStringLiteral("ADBOOKID;LASTNAME"), QVariantList{benchdata::BigBook, QStringLiteral("Mor")}, true);
    benchmark::DoNotOptimize(cursor.recNo());
    return found;
}

void cursorOpenSortLocate(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state) {
        if (!openSortLocate(*file))
            state.SkipWithError("the locate found nothing");
    }
}

// The names and addresses window's opening: the book's filter set before the
// cursor opens, the window's sort, and the locate on the picked address.
// False when the book's rows were not all found.
bool openNamesWindowCursor(const DataFile& file)
{
    TableCursor cursor;
    cursor.setFilter(QStringLiteral("[ADBOOKID] = '%1'").arg(benchdata::BigBook));
    cursor.setFiltered(true);
    openCursor(cursor, file, QStringLiteral("Addresses"));
    cursor.setSort(SortFields);
    const bool found =
        cursor.locate(QStringLiteral("ADBOOKID;LASTNAME"), QVariantList{benchdata::BigBook, QStringLiteral("Mor")}, true);
    benchmark::DoNotOptimize(cursor.recNo());
    return found && cursor.recordCount() == RowCount / 10;
}

void namesWindowCursor(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state) {
        if (!openNamesWindowCursor(*file))
            state.SkipWithError("the book's rows were not found");
    }
}

// The figures the goals compare, timed side by side: in each round every
// kind once, the first kind changing from round to round, so that the
// machine's drift during the run weighs on all of them alike.
std::map<std::string, benchtiming::Timings> roundTimings;

void pairedRounds(benchmark::State& state)
{
    using Work = std::function<bool()>;
    std::vector<std::pair<std::string, Work>> kinds;
    for (const DataFile* file : {&fixture->plain, &fixture->keyed}) {
        const std::string label = file->label.toStdString();
        kinds.emplace_back("raw_loop/" + label, [file] { return readTableRawly(*file) != 0; });
        kinds.emplace_back("cursor_open_sort_locate/" + label, [file] { return openSortLocate(*file); });
        kinds.emplace_back("raw_book_scan/" + label, [file] { return readBookRawly(*file) != 0; });
        kinds.emplace_back("names_window_cursor/" + label, [file] { return openNamesWindowCursor(*file); });
    }
    std::size_t round = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const auto& [name, work] = kinds[(round + k) % kinds.size()];
            bool ok = true;
            benchtiming::timed(roundTimings[name], [&] { ok = work(); });
            if (!ok)
                state.SkipWithError(("the work of " + name + " found nothing").c_str());
        }
        ++round;
    }
}

// Bytes the allocator hands out at this moment.
std::size_t heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct MemoryFigure
{
    double cursorBytes = 0;
    double valueBytes = 0;
};

MemoryFigure measureMemory(const DataFile& file)
{
    MemoryFigure figure;
    figure.valueBytes = static_cast<double>(benchdata::valueBytes(file.path, file.password, QStringLiteral("Addresses")));
    const std::size_t before = heapInUse();
    {
        TableCursor cursor;
        openCursor(cursor, file, QStringLiteral("Addresses"));
        cursor.setSort(SortFields);
        figure.cursorBytes = static_cast<double>(heapInUse() - before);
    }
    return figure;
}


// The baseline: one statement reading every row and column into memory,
// the least any static cursor has to do.
void rawRead(benchmark::State& state, const DataFile* file)
{
    for (auto _ : state) {
        SqlConnection connection(file->path, file->password);
        SqlStatement select(connection, QStringLiteral("SELECT * FROM [Addresses]"));
        const std::vector<std::vector<QVariant>> rows = benchdata::readAllRows(select);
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

void registerAll()
{
    for (const DataFile* file : {&fixture->plain, &fixture->keyed}) {
        const std::string label = file->label.toStdString();
        const auto heavy = [](benchmark::internal::Benchmark* b) {
            b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
        };
        heavy(benchmark::RegisterBenchmark(("raw_loop/" + label).c_str(), rawLoop, file));
        heavy(benchmark::RegisterBenchmark(("cursor_open_sort_locate/" + label).c_str(), cursorOpenSortLocate, file));
        heavy(benchmark::RegisterBenchmark(("raw_book_scan/" + label).c_str(), rawBookScan, file));
        heavy(benchmark::RegisterBenchmark(("names_window_cursor/" + label).c_str(), namesWindowCursor, file));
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
    benchmark::RegisterBenchmark("paired_rounds", pairedRounds)->Unit(benchmark::kMillisecond)->Iterations(11);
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
    // Wall-clock times as the user waits them; the processor times beside
    // them say the same without the noise of other work on the machine.
    // The kinds timed in the paired rounds are compared round by round (the
    // median of the rounds' ratios, beside the median times); the others by
    // the medians of their own runs.
    const auto ratio = [&](const char* what, const std::string& measured, const std::string& baseline, double goal) {
        const auto m = roundTimings.find(measured);
        const auto b = roundTimings.find(baseline);
        if (m != roundTimings.end() && b != roundTimings.end()) {
            std::printf("%-46s %6.2fx  (%8.2f ms / %8.2f ms; processor time %.2fx; goal <= %.1fx; %zu rounds)\n",
                        what, benchtiming::pairedRatio(m->second.wall, b->second.wall),
                        benchtiming::median(m->second.wall) * 1e3, benchtiming::median(b->second.wall) * 1e3,
                        benchtiming::pairedRatio(m->second.cpu, b->second.cpu), goal, m->second.wall.size());
            return;
        }
        if (time(measured) <= 0 || time(baseline) <= 0)
            return;
        const double r = time(measured) / time(baseline);
        std::printf("%-46s %6.2fx  (%8.2f ms / %8.2f ms; processor time %.2fx; goal <= %.1fx)\n", what, r,
                    time(measured) * 1e3, time(baseline) * 1e3, cpu(measured) / cpu(baseline), goal);
    };
    std::printf("\n");
    for (const std::string label : {"plaintext", "encrypted"}) {
        ratio(("cursor open+sort+locate / raw C loop, " + label).c_str(), "cursor_open_sort_locate/" + label,
              "raw_loop/" + label, 1.5);
        ratio(("names window cursor / raw book scan, " + label).c_str(), "names_window_cursor/" + label,
              "raw_book_scan/" + label, 1.5);
        ratio(("cursor open+sort / Qt copy of the rows, " + label).c_str(), "cursor_open_sort/" + label,
              "raw_read/" + label, 1.5);
    }
    ratio("encrypted / plaintext, cursor open+sort+locate", "cursor_open_sort_locate/encrypted",
          "cursor_open_sort_locate/plaintext", 1.3);
    ratio("encrypted / plaintext, names window cursor", "names_window_cursor/encrypted",
          "names_window_cursor/plaintext", 1.3);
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
    const MemoryFigure memory = measureMemory(fixture->plain);
    std::printf("cursor memory, %d addresses: %.1f MiB for %.1f MiB of values: %.2fx (goal <= 2x)\n", RowCount,
                memory.cursorBytes / 1048576.0, memory.valueBytes / 1048576.0,
                memory.cursorBytes / memory.valueBytes);
    delete fixture;
    return 0;
}
