// How long the name and address list of 10,000 addresses takes to print
// into a PDF file, against plain QPainter drawing the same texts at the same
// positions into a PDF. The difference is what the page frame, the print
// canvas and reading the selection cost on top of the drawing itself. After
// the runs the program prints the ratio.

#include "app/TGlobals.h"
#include "BenchReporter.h"
#include "data/ConnectionStrings.h"
#include "data/DatabaseFile.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "reports/PageFrame.h"
#include "reports/PainterCanvas.h"
#include "reports/RecordingCanvas.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportStatements.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int AddressCount = 10'000;

QTemporaryDir* folder = nullptr;
QString selectionSql;
QList<RecordingCanvas::Text> drawn; // what the report draws, for the plain run

void makeData()
{
    Globals().AppDir = folder->path();
    prepareDatabaseFile(folder->path());
    SqlConnection c(folder->filePath(QStringLiteral("Quillery.Mdb")), QString());
    c.exec(QStringLiteral("BEGIN"));
    const char* const cities[] = {"Springfield", "Riverton", "Lakeside", "Fairview", "Salem"};
    const char* const states[] = {"IL", "OR", "MA", "NY", "TX"};
    for (int i = 0; i < AddressCount; ++i)
        c.query(QStringLiteral("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, ADDRESS1, CITY, STATE, ZIP, "
                               "HOMEPHONE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("Book %1").arg(i % 7), QStringLiteral("Lastname%1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("First%1").arg(i % 97), QStringLiteral("%1 Main Street").arg(i % 1000),
                 QLatin1String(cities[i % 5]), QLatin1String(states[i % 5]), QStringLiteral("%1").arg(10000 + i),
                 5550000000.0 + i});
    c.exec(QStringLiteral("COMMIT"));
    ReportStatements::AddressChoices all;
    all.allBooks = true;
    selectionSql = ReportStatements::addressSelection(all);
}

void openSelection(TableCursor& cursor)
{
    cursor.setConnectionString(PlainConnectionString(folder->path()));
    cursor.setCommandText(selectionSql);
    cursor.open();
}

// The report as the window prints it: the selection opened and read, the
// page frame drawing through the canvas into a PDF file.
void reportToPdf(benchmark::State& state)
{
    const QString pdf = folder->filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        TableCursor selection;
        openSelection(selection);
        auto canvas = PainterCanvas::forPdfFile(pdf);
        PageFrame frame(*canvas);
        QString error;
        if (!ReportPrinting::PrintNameList(frame, selection, &error))
            state.SkipWithError(qPrintable(error));
    }
}

// Only opening and reading the selection: the part of the report's time that
// is not drawing at all.
void selectionOnly(benchmark::State& state)
{
    for (auto _ : state) {
        TableCursor selection;
        openSelection(selection);
        benchmark::DoNotOptimize(selection.recordCount());
    }
}

// The same texts at the same pixels and sizes, drawn with QPainter alone.
void plainPainterToPdf(benchmark::State& state)
{
    const QString pdf = folder->filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setStyleStrategy(QFont::PreferNoShaping); // the report's font
        int page = 1;
        int points = 0;
        int ascent = 0;
        for (const RecordingCanvas::Text& t : drawn) {
            if (t.page != page) {
                writer.newPage();
                page = t.page;
            }
            if (t.points != points) {
                points = t.points;
                font.setPointSize(points);
                painter.setFont(font);
                ascent = painter.fontMetrics().ascent();
            }
            painter.drawText(t.x, t.y + ascent, t.text);
        }
        painter.end();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    folder = &dir;
    makeData();

    // What the report draws, taken once from the report itself at the same
    // resolution, so the plain run draws exactly the same texts.
    {
        TableCursor selection;
        openSelection(selection);
        RecordingCanvas recording(300);
        PageFrame frame(recording);
        ReportPrinting::PrintNameList(frame, selection, nullptr);
        drawn = recording.texts();
        std::fprintf(stderr, "%d addresses: %lld texts on %d pages\n", AddressCount,
                     static_cast<long long>(drawn.size()), recording.pageCount());
    }

    const auto heavy = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    };
    heavy(benchmark::RegisterBenchmark("name_list_report_to_pdf", reportToPdf));
    heavy(benchmark::RegisterBenchmark("plain_qpainter_to_pdf", plainPainterToPdf));
    heavy(benchmark::RegisterBenchmark("selection_only", selectionOnly));
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double report = reporter.seconds["name_list_report_to_pdf"];
    const double plain = reporter.seconds["plain_qpainter_to_pdf"];
    // Wall-clock time as the user waits; the processor time says the same
    // without the noise of other work on the machine.
    if (report > 0 && plain > 0)
        std::printf("processor time ratio: %.2f\n",
                    reporter.cpuSeconds["name_list_report_to_pdf"] / reporter.cpuSeconds["plain_qpainter_to_pdf"]);
    if (report > 0 && plain > 0)
        std::printf("\nratio report / plain QPainter: %.2f (%.0f ms / %.0f ms; of it, opening the selection %.0f ms)\n",
                    report / plain, report * 1e3, plain * 1e3, reporter.seconds["selection_only"] * 1e3);
    return 0;
}
