// How long the program takes to come up, as a user waits for it: the real
// main window, made and shown on a data folder of 10,000 and of 100,000
// addresses in 20 books, both with 20,000 schedule entries (years of a
// filled planner) in 4 schedules, until it has painted, against a bare QMainWindow
// shown and painted the same way. Also the names and addresses window opening
// the 10,000-address book of the larger folder, against a plain scan of that
// book's rows.
//
// The start-ups are timed in rounds, each kind once per round, and compared
// round by round (the median of the rounds' ratios, beside the median
// times), as are the names window and the scan of its book: timings on a
// shared machine drift during a run.
//
// Runs on the offscreen platform unless another one is asked for.

#include "BenchData.h"
#include "BenchReporter.h"
#include "BenchTiming.h"
#include "app/QuilleryApplication.h"
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "data/DbError.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TreeItemKeys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using benchtiming::median;
using benchtiming::Timings;
using benchtiming::timed;

// Notes the first paint of the widget it watches or of anything inside it:
// a window whose client fills it whole gets no paint event of its own.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == widget_ || widget_->isAncestorOf(w))
                painted_ = true;
        }
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

// The pass of the event loop that painted ends the wait: what the window
// queued while painting (work left until after its first paint) is not part
// of showing it.
void showUntilPainted(QWidget* widget)
{
    PaintWatch watch(widget);
    widget->show();
    while (!watch.painted())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

constexpr int ScheduleEntries = 20'000;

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
        benchdata::writeAddressFile(folder->dir.filePath(QStringLiteral("Quillery.Mdb")), addresses, ScheduleEntries);
    }
    return *folder;
}

// --- start-up, each run a new process -------------------------------------
//
// A start-up is timed as a user waits for it: from starting the program to
// its painted main window, so the toolkit's own start (fonts, platform) is
// in both figures. This program runs itself as the child: with
// "--startup-child bare" it shows a bare QMainWindow, with
// "--startup-child DIR" the real main window on the data folder DIR; the
// child ends as soon as its window has painted.

// The child's application object: it ends the process as soon as the event
// that painted the window has been handled, before the event loop runs what
// the window queued while painting (the check of the file's pages that the
// program leaves until after its first paint, for one).
template <typename Application>
class EndsAtFirstPaint : public Application
{
public:
    using Application::Application;
    std::function<bool()> painted;
    std::function<void()> beforeEnd;

    bool notify(QObject* receiver, QEvent* event) override
    {
        ++depth_;
        const bool result = Application::notify(receiver, event);
        --depth_;
        if (depth_ == 0 && painted && painted()) {
            if (beforeEnd)
                beforeEnd();
            std::fflush(stdout);
            std::_Exit(0); // the window has painted: that is the start-up
        }
        return result;
    }

private:
    int depth_ = 0;
};

template <typename Application>
int runChild(const char* what, int& argc, char** argv)
{
    EndsAtFirstPaint<Application> app(argc, argv);
    // The windows stay until the process ends: taking them down is not part
    // of the start-up.
    std::unique_ptr<QMainWindow> bare;
    std::unique_ptr<TAddrBook1> main;
    QWidget* window = nullptr;
    if (std::strcmp(what, "bare") == 0 || std::strcmp(what, "bare-text") == 0) {
        bare = std::make_unique<QMainWindow>();
        bare->resize(800, 605);
        // With one line of text, the toolkit reads the system's font
        // configuration before the first paint, as any window with text does.
        if (std::strcmp(what, "bare-text") == 0)
            bare->setCentralWidget(new QLabel(QStringLiteral("Quillery")));
        window = bare.get();
    } else {
        main = createWindows(QString::fromLocal8Bit(what), nullptr);
        app.beforeEnd = [&main] {
            if (!main->startedUp())
                std::_Exit(3);
        };
        window = main.get();
    }
    PaintWatch watch(window);
    app.painted = [&watch] { return watch.painted(); };
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60'000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return 4; // never painted
}

int runStartupChild(const char* what, int argc, char** argv)
{
    // The program's own application object (its style, its window icon)
    // for the real start-up.
    const bool isBare = std::strcmp(what, "bare") == 0 || std::strcmp(what, "bare-text") == 0;
    return isBare ? runChild<QApplication>(what, argc, argv) : runChild<QuilleryApplication>(what, argc, argv);
}

std::string selfPath;

// Runs one child start-up; returns its wall-clock and processor seconds.
std::pair<double, double> timeChild(const std::string& what)
{
    std::vector<std::string> args{selfPath, "--startup-child", what};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, selfPath.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return {-1, -1};
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, -1};
    const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
    return {wall, cpu};
}

// The start-ups compared, run in turn within each round (the first one
// changing from round to round), so that a machine that slows down or
// speeds up during the run weighs on all of them alike.
struct StartupKind
{
    std::string name; // as the ratios name it
    std::string what; // the child's argument
    std::vector<double> wall;
    std::vector<double> cpu;
};
std::vector<StartupKind> startupKinds;

void startupRounds(benchmark::State& state)
{
    std::size_t round = 0;
    for (auto _ : state) {
        double roundTime = 0;
        for (std::size_t k = 0; k < startupKinds.size(); ++k) {
            StartupKind& kind = startupKinds[(round + k) % startupKinds.size()];
            const auto [wall, cpu] = timeChild(kind.what);
            if (wall < 0) {
                state.SkipWithError(("the child start-up failed: " + kind.name).c_str());
                return;
            }
            kind.wall.push_back(wall);
            kind.cpu.push_back(cpu);
            roundTime += wall;
        }
        state.SetIterationTime(roundTime);
        ++round;
    }
}

// The plain scan of the big book's rows, every column read.
// Kept out of line so a profiler can tell the scan and the window apart.
[[gnu::noinline]] std::uint64_t scanBigBook(const Folder& folder)
{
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
    return sum;
}

Timings scanTimings;
Timings namesWindowTimings;

// The names and addresses window made until painted.
[[gnu::noinline]] QWidget* openNamesWindow(TAddrBook1* main)
{
    QWidget* child = main->createChild(QStringLiteral("TAddress1"));
    if (child)
        showUntilPainted(child);
    return child;
}

// The names and addresses window made on the big book, until painted, and
// the plain scan of that book, one after the other in each round.
void namesWindowRounds(benchmark::State& state)
{
    const Folder& folder = folderWith(100'000);
    Globals() = TGlobals{};
    std::unique_ptr<TAddrBook1> main = createWindows(folder.dir.path(), nullptr);
    showUntilPainted(main.get());
    QApplication::processEvents(); // what the main window does after its first paint
    for (auto _ : state) {
        std::uint64_t sum = 0;
        timed(scanTimings, [&] { sum = scanBigBook(folder); });
        benchmark::DoNotOptimize(sum);
        Globals().CurrentAddressBook = benchdata::BigBook;
        Globals().SelectedAddressName.clear();
        QWidget* child = nullptr;
        timed(namesWindowTimings, [&] { child = openNamesWindow(main.get()); });
        if (!child) {
            state.SkipWithError("no names and addresses window");
            break;
        }
        QApplication::processEvents(); // what the window does after its first paint
        for (QMdiSubWindow* frame : main->MDIArea()->subWindowList())
            frame->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Opening the big book in the address tree, until the tree has painted its
// addresses: the book's rows read and an item made for each.
void expandBigBook(benchmark::State& state)
{
    const Folder& folder = folderWith(100'000);
    Globals() = TGlobals{};
    std::unique_ptr<TAddrBook1> main = createWindows(folder.dir.path(), nullptr);
    showUntilPainted(main.get());
    QApplication::processEvents();
    QTreeWidget* tree = main->addressTree();
    main->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(tree->parentWidget());
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        tree->collapseAll();
        main->FillAddressItems(); // the books unread again
        QApplication::processEvents();
        QTreeWidgetItem* book = nullptr;
        for (int i = 0; i < tree->topLevelItemCount() && !book; ++i) {
            if (tree->topLevelItem(i)->data(0, TreeItemKeys::BookName).toString() == benchdata::BigBook)
                book = tree->topLevelItem(i);
        }
        if (!book) {
            state.SkipWithError("no big book in the tree");
            break;
        }
        state.ResumeTiming();
        PaintWatch watch(tree->viewport());
        book->setExpanded(true);
        tree->viewport()->update();
        while (!watch.painted())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (book->childCount() != folder.addresses / 10)
            state.SkipWithError("the big book shows a wrong count");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--startup-child") == 0)
        return runStartupChild(argv[2], 1, argv);
    // For profiling one start-up: "--write-folder DIR N [E]" writes a data
    // folder of N addresses and E schedule entries (20,000 unless given) that
    // "--startup-child DIR" can then be run on.
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--write-folder") == 0) {
        QCoreApplication app(argc, argv);
        benchdata::writeAddressFile(QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("Quillery.Mdb")),
                                    std::atoi(argv[3]), argc == 5 ? std::atoi(argv[4]) : ScheduleEntries);
        return 0;
    }
    selfPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        std::fprintf(stderr, "Writing data folders of 10,000 and 100,000 addresses and 20,000 schedule entries...\n");
        folderWith(10'000);
        folderWith(100'000);
    } catch (const DbError& e) {
        std::fprintf(stderr, "Could not make the data folders: %s\n", qPrintable(e.message()));
        return 1;
    }
    const auto repeated = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    };
    startupKinds = {{"startup_bare_main_window", "bare", {}, {}},
                    {"startup_bare_main_window_with_text", "bare-text", {}, {}},
                    {"startup_quillery_10000", folders.at(10'000)->dir.path().toStdString(), {}, {}},
                    {"startup_quillery_100000", folders.at(100'000)->dir.path().toStdString(), {}, {}}};
    benchmark::RegisterBenchmark("startup_rounds", startupRounds)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(21);
    benchmark::RegisterBenchmark("names_window_rounds", namesWindowRounds)->Unit(benchmark::kMillisecond)->Iterations(21);
    repeated(benchmark::RegisterBenchmark("expand_big_book", expandBigBook));

    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Wall-clock times as the user waits them; the processor times beside
    // them say the same without the noise of other work on the machine.
    std::map<std::string, double> t = reporter.seconds;
    std::map<std::string, double> cpu = reporter.cpuSeconds;
    // Kinds timed in the same rounds are compared round by round.
    std::map<std::string, const Timings*> rounds;
    const auto keep = [&](const std::string& name, const Timings& timings) {
        if (timings.wall.empty())
            return;
        t[name] = median(timings.wall);
        cpu[name] = median(timings.cpu);
        rounds[name] = &timings;
    };
    std::vector<Timings> startupTimings;
    startupTimings.reserve(startupKinds.size());
    for (const StartupKind& kind : startupKinds)
        keep(kind.name, startupTimings.emplace_back(Timings{kind.wall, kind.cpu}));
    keep("raw_book_scan", scanTimings);
    keep("names_window", namesWindowTimings);
    const auto report = [&](const char* what, const std::string& measured, const std::string& baseline, double goal) {
        const auto m = t.find(measured);
        const auto b = t.find(baseline);
        if (m == t.end() || b == t.end())
            return;
        double wallRatio = m->second / b->second;
        double cpuRatio = cpu.at(measured) / cpu.at(baseline);
        if (rounds.count(measured) && rounds.count(baseline)) {
            wallRatio = benchtiming::pairedRatio(rounds[measured]->wall, rounds[baseline]->wall);
            cpuRatio = benchtiming::pairedRatio(rounds[measured]->cpu, rounds[baseline]->cpu);
        }
        const std::string goalText = goal > 0 ? "goal <= " + std::to_string(goal).substr(0, 3) + "x" : "for context";
        std::printf("%-40s %6.2fx  (%8.2f ms / %8.2f ms; processor time %.2fx, %.2f ms / %.2f ms; %s)\n",
                    what, wallRatio, m->second * 1e3, b->second * 1e3, cpuRatio, cpu.at(measured) * 1e3,
                    cpu.at(baseline) * 1e3, goalText.c_str());
    };
    std::printf("\n");
    // Not a goal: how much of a start-up the toolkit spends before it can
    // paint any text at all.
    report("bare window with a text / bare", "startup_bare_main_window_with_text", "startup_bare_main_window", 0);
    report("start-up, 10,000 addresses / bare", "startup_quillery_10000", "startup_bare_main_window", 2.0);
    report("start-up, 100,000 addresses / bare", "startup_quillery_100000", "startup_bare_main_window", 2.0);
    report("names window, 10,000 of 100,000 / scan", "names_window", "raw_book_scan", 1.5);
    // Not a goal: opening a book in the tree, against reading its rows.
    report("opening the 10,000-address book / scan", "expand_big_book", "raw_book_scan", 0);
    folders.clear();
    return 0;
}
