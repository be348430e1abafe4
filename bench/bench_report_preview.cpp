// How long the name and address report window takes to preview every row of
// a data folder of 100,000 addresses in 20 books, as a user waits for it:
// from the first OK to the painted grid, for the list, the labels and the
// form letters, in each of the six orders; then the list of one book, of a
// range of names and of the card boxes. Against it, a plain read of the same
// rows: the same statement run and every value read into a QVariant.
// After the runs the program prints the ratios.
//
// Runs on the offscreen platform unless another one is asked for.

#include "BenchData.h"
#include "BenchReporter.h"
#include "app/QuilleryApplication.h"
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "data/ConnectionStrings.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"
#include "reports/ReportStatements.h"
#include "reports/TAddrRept1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int AddressCount = 100'000;

QTemporaryDir* folder = nullptr;
TAddrBook1* mainWindow = nullptr;

// Notes the first paint of the grid's viewport, where the rows are drawn.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintWatch() override { widget_->removeEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct Sort
{
    const char* radio;
    ReportStatements::AddressSort sort;
};

const Sort Sorts[] = {
    {"RDLAST", ReportStatements::AddressSort::LastName},  {"RDFIRST", ReportStatements::AddressSort::FirstName},
    {"RDCITY", ReportStatements::AddressSort::City},      {"RDSTATE", ReportStatements::AddressSort::State},
    {"RDZIP", ReportStatements::AddressSort::Zip},        {"RDAREA", ReportStatements::AddressSort::AreaCode},
};

// The report window in `action`'s mode, every book, the order `sort`: the
// first OK until the grid has painted. Cancel between runs brings the
// choices back, as a user does.
// A filter the window offers, set on its choices; none for every book.
using Filter = void (*)(TAddrRept1*);

void preview(benchmark::State& state, const char* action, int sort, Filter filter)
{
    mainWindow->findChild<QAction*>(QLatin1String(action))->trigger();
    settle();
    auto* report = mainWindow->findChild<TAddrRept1*>();
    report->findChild<QCheckBox*>(QStringLiteral("CHKALLBKS"))->setChecked(!filter);
    report->findChild<QRadioButton*>(QLatin1String(Sorts[sort].radio))->setChecked(true);
    if (filter)
        filter(report);
    auto* ok = report->findChild<QPushButton*>(QStringLiteral("OKBtn"));
    auto* cancel = report->findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    for (auto _ : state) {
        PaintWatch watch(report->grid()->viewport());
        ok->click();
        while (!watch.painted())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        const int shown = report->grid()->model()->rowCount();
        if (filter ? (shown == 0 || shown == AddressCount) : shown != AddressCount)
            state.SkipWithError("the grid does not show the selected addresses");
        cancel->click();
        settle();
        state.ResumeTiming();
    }
    report->close();
    settle();
    // The next run starts from the window's usual choices.
    report->findChild<QLineEdit*>(QStringLiteral("Edit1"))->clear();
    report->findChild<QLineEdit*>(QStringLiteral("Edit2"))->clear();
    for (const char* box : {"CHKBRTCRD", "CHKXMSCRD", "CHKTYPE"})
        report->findChild<QCheckBox*>(QLatin1String(box))->setChecked(false);
}

void oneBook(TAddrRept1* report)
{
    report->findChild<QComboBox*>(QStringLiteral("CMBADDRBOOK"))->setEditText(benchdata::BigBook);
}

void nameRange(TAddrRept1* report)
{
    report->findChild<QCheckBox*>(QStringLiteral("CHKALLBKS"))->setChecked(true);
    report->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("M"));
    report->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("P"));
}

void cardsOfEveryBook(TAddrRept1* report)
{
    report->findChild<QCheckBox*>(QStringLiteral("CHKALLBKS"))->setChecked(true);
    report->findChild<QCheckBox*>(QStringLiteral("CHKBRTCRD"))->setChecked(true);
    report->findChild<QCheckBox*>(QStringLiteral("CHKXMSCRD"))->setChecked(true);
}

// The same statement on a plain connection, every value read as a QVariant.
void plainRead(benchmark::State& state, int sort)
{
    ReportStatements::AddressChoices all;
    all.allBooks = true;
    all.sort = Sorts[sort].sort;
    const QString sql = ReportStatements::addressSelection(all, QStringLiteral("Addresses"));
    for (auto _ : state) {
        SqlConnection connection(folder->filePath(QStringLiteral("Quillery.Mdb")), QString());
        SqlStatement select(connection, sql);
        const auto rows = benchdata::readAllRows(select);
        if (rows.size() != AddressCount)
            state.SkipWithError("not every address was read");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuilleryApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    folder = &dir;
    std::fprintf(stderr, "Writing a data folder of 100,000 addresses...\n");
    benchdata::writeAddressFile(dir.filePath(QStringLiteral("Quillery.Mdb")), AddressCount);
    std::unique_ptr<TAddrBook1> main = createWindows(dir.path(), nullptr);
    mainWindow = main.get();
    main->show();
    settle();

    const auto heavy = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
    };
    const struct
    {
        const char* name;
        const char* action;
    } modes[] = {{"list", "NameandAddressList1"}, {"labels", "PrintAddressLabels1"}, {"letters", "PrintFormLetter1"}};
    for (int sort = 0; sort < int(std::size(Sorts)); ++sort) {
        const std::string order = Sorts[sort].radio;
        for (const auto& mode : modes)
            heavy(benchmark::RegisterBenchmark(("preview_" + std::string(mode.name) + "_" + order).c_str(), preview,
                                               mode.action, sort, nullptr));
        heavy(benchmark::RegisterBenchmark(("plain_read_" + order).c_str(), plainRead, sort));
    }
    // The filters, on the list in its usual order: fewer rows, the same work
    // to find them.
    heavy(benchmark::RegisterBenchmark("preview_list_one_book", preview, "NameandAddressList1", 0, oneBook));
    heavy(benchmark::RegisterBenchmark("preview_list_names_M_to_P", preview, "NameandAddressList1", 0, nameRange));
    heavy(benchmark::RegisterBenchmark("preview_list_cards", preview, "NameandAddressList1", 0, cardsOfEveryBook));
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const Sort& sort : Sorts) {
        const std::string order = sort.radio;
        const double plain = reporter.seconds["plain_read_" + order];
        for (const auto& mode : modes) {
            const std::string name = "preview_" + std::string(mode.name) + "_" + order;
            const double shown = reporter.seconds[name];
            if (shown > 0 && plain > 0)
                std::printf("%-28s / plain read: %5.2fx  (%7.1f ms / %7.1f ms)\n", name.c_str(), shown / plain,
                            shown * 1e3, plain * 1e3);
        }
    }
    for (const char* name : {"preview_list_one_book", "preview_list_names_M_to_P", "preview_list_cards"})
        std::printf("%-28s %7.1f ms\n", name, reporter.seconds[name] * 1e3);
    main.reset();
    return 0;
}
