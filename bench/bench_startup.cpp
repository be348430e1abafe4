// How long the program takes to come up, as a user waits for it: the real
// main window, made and shown on a data folder of 10,000 and of 100,000
// addresses in 20 books, until it has painted, against a bare QMainWindow
// shown and painted the same way. Also the names and addresses window opening
// the 10,000-address book of the larger folder, against a plain scan of that
// book's rows.
//
// Runs on the offscreen platform unless another one is asked for.

#include "BenchData.h"
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "data/DbError.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

void showUntilPainted(QWidget* widget)
{
    PaintWatch watch(widget);
    widget->show();
    while (!watch.painted())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Folder
{
    QTemporaryDir dir;
    int addresses = 0;
};

std::map<int, std::unique_ptr<Folder>> folders;

const Folder& folderWith(int addresses)
{
    auto& folder = folders[addresses];
    if (!folder) {
        folder = std::make_unique<Folder>();
        folder->addresses = addresses;
        benchdata::writeAddressFile(folder->dir.filePath(QStringLiteral("Quillery.Mdb")), addresses);
    }
    return *folder;
}

void bareMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.resize(800, 605);
        showUntilPainted(&window);
    }
}

void quilleryStartup(benchmark::State& state)
{
    const Folder& folder = folderWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Globals() = TGlobals{};
        std::unique_ptr<TAddrBook1> main = createWindows(folder.dir.path(), nullptr);
        showUntilPainted(main.get());
        if (!main->startedUp())
            state.SkipWithError("the program did not start");
        state.PauseTiming();
        main.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The plain scan of the big book's rows, every column read.
void rawBookScan(benchmark::State& state)
{
    const Folder& folder = folderWith(100'000);
    for (auto _ : state) {
        SqlConnection connection(folder.dir.filePath(QStringLiteral("Quillery.Mdb")), QString());
        SqlStatement select(connection, QStringLiteral("SELECT rowid, * FROM [Addresses] WHERE [ADBOOKID] = ?"));
        select.bind(1, benchdata::BigBook);
        sqlite3_stmt* stmt = select.handle();
        const int columns = sqlite3_column_count(stmt);
        std::uint64_t sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sum += static_cast<std::uint64_t>(sqlite3_column_bytes(stmt, c));
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The names and addresses window made on the big book, until painted.
void namesWindow(benchmark::State& state)
{
    const Folder& folder = folderWith(100'000);
    Globals() = TGlobals{};
    std::unique_ptr<TAddrBook1> main = createWindows(folder.dir.path(), nullptr);
    showUntilPainted(main.get());
    for (auto _ : state) {
        Globals().CurrentAddressBook = benchdata::BigBook;
        Globals().SelectedAddressName.clear();
        QWidget* child = main->createChild(QStringLiteral("TAddress1"));
        if (!child) {
            state.SkipWithError("no names and addresses window");
            break;
        }
        showUntilPainted(child);
        state.PauseTiming();
        for (QMdiSubWindow* frame : main->MDIArea()->subWindowList())
            frame->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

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
            if (median || single)
                seconds[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        std::fprintf(stderr, "Writing data folders of 10,000 and 100,000 addresses...\n");
        folderWith(10'000);
        folderWith(100'000);
    } catch (const DbError& e) {
        std::fprintf(stderr, "Could not make the data folders: %s\n", qPrintable(e.message()));
        return 1;
    }
    const auto repeated = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    };
    repeated(benchmark::RegisterBenchmark("startup_bare_main_window", bareMainWindow));
    repeated(benchmark::RegisterBenchmark("startup_quillery", quilleryStartup)->Arg(10'000)->Arg(100'000));
    repeated(benchmark::RegisterBenchmark("raw_book_scan", rawBookScan));
    repeated(benchmark::RegisterBenchmark("names_window", namesWindow));

    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.seconds;
    const auto report = [&](const char* what, const std::string& measured, const std::string& baseline, double goal) {
        const auto m = t.find(measured);
        const auto b = t.find(baseline);
        if (m == t.end() || b == t.end())
            return;
        std::printf("%-40s %6.2fx  (%8.2f ms / %8.2f ms; goal <= %.1fx)\n", what, m->second / b->second,
                    m->second * 1e3, b->second * 1e3, goal);
    };
    std::printf("\n");
    report("start-up, 10,000 addresses / bare", "startup_quillery/10000", "startup_bare_main_window", 2.0);
    report("start-up, 100,000 addresses / bare", "startup_quillery/100000", "startup_bare_main_window", 2.0);
    report("names window, 10,000 of 100,000 / scan", "names_window", "raw_book_scan", 1.5);
    folders.clear();
    return 0;
}
