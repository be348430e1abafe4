// How fast the schedule details window opens on a large schedule and how
// fast its day planner paints a full day, each against the bare cost of the
// same work: reading the same rows with one plain statement, and painting
// the same rectangles and texts with QPainter directly. The planner's paint
// is measured twice: repainting a day it has painted before, and the first
// paint after a day is loaded. After the runs the program prints the ratios
// (medians with --benchmark_repetitions).
//
// The data: a "Quillery.Mdb" holding one schedule of 20,000 entries over
// 2,000 days (ten a day), opened through the real main window.

#include "app/Startup.h"
#include "BenchData.h"
#include "BenchReporter.h"
#include "app/TGlobals.h"
#include "data/DatabaseFile.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"
#include "schedules/Planner.h"
#include "schedules/ScheduleTimes.h"
#include "schedules/TSchdDetl1.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int DayCount = 2000;
constexpr int EntriesPerDay = 10;
const QString Schedule = QStringLiteral("Big");

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<TAddrBook1> main;
};
Fixture* fixture = nullptr;

void makeFixture()
{
    fixture = new Fixture;
    const QString dir = fixture->dir.path();
    Globals() = TGlobals{};
    Globals().AppDir = dir;
    Globals().DatabasePath = dir + QStringLiteral("/Quillery.Mdb");
    prepareDatabaseFile(dir);
    {
        SqlConnection c(Globals().DatabasePath, QString());
        c.exec(QStringLiteral("BEGIN"));
        c.query(QStringLiteral("INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES (?, 'Many entries')"),
                {Schedule});
        benchdata::ScheduleEntryWriter writer(c);
        const QDate first(2020, 1, 1);
        for (int day = 0; day < DayCount; ++day) {
            for (int k = 0; k < EntriesPerDay; ++k) {
                const int begin = 32 + k * 4;
                writer.write(Schedule, first.addDays(day), begin, begin + 3, 43831.0 + day + begin / 96.0,
                             QStringLiteral("Entry %1 of day %2\r\nsecond line").arg(k).arg(day));
            }
        }
        c.exec(QStringLiteral("COMMIT"));
    }
    fixture->main = createWindows(dir, nullptr);
    fixture->main->show();
}

// The window as the main window opens it: the schedule's rows read, sorted
// and filtered, the latest day's entries in the planner, the grid filled.
void openWindow(benchmark::State& state)
{
    for (auto _ : state) {
        Globals().CurrentSchedule = Schedule;
        auto* window = qobject_cast<TSchdDetl1*>(fixture->main->OpenScheduleWindow());
        if (!window || window->planner()->itemCount() != EntriesPerDay)
            state.SkipWithError("the window did not show the day");
        state.PauseTiming();
        if (window) {
            window->parentWidget()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.ResumeTiming();
    }
}

// The same rows, every column, in the same order, with one statement.
void rawRead(benchmark::State& state)
{
    for (auto _ : state) {
        SqlConnection connection(Globals().DatabasePath, QString());
        SqlStatement select(connection, QStringLiteral("SELECT * FROM [ScheduleDetail] WHERE [ScheduleName] = ? "
                                                       "ORDER BY [ScheduleName], [ScheduleDate], [ScheduleBeginTime]"));
        select.bind(1, Schedule);
        const std::vector<std::vector<QVariant>> rows = benchdata::readAllRows(select);
        if (rows.size() != DayCount * EntriesPerDay)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows.data());
    }
}

// A full day: 96 items, one beginning in every slot, one to four slots long,
// so that they overlap and stand side by side.
std::unique_ptr<Planner> fullDay()
{
    auto planner = std::make_unique<Planner>();
    for (int slot = 0; slot < ScheduleTimes::SlotCount; ++slot) {
        PlannerEntry entry;
        entry.beginSlot = slot;
        entry.endSlot = std::min(ScheduleTimes::SlotCount, slot + 1 + slot % 4);
        entry.lines = QStringList{QStringLiteral("Entry %1").arg(slot), QStringLiteral("second line")};
        entry.backgroundColor = 0x00E0F0FF;
        planner->addItem(entry);
    }
    planner->resize(600, 900);
    planner->show();
    QCoreApplication::processEvents();
    return planner;
}

// The planner painting the whole day, scrolled through in screens.
void plannerPaint(benchmark::State& state)
{
    const auto planner = fullDay();
    QWidget* viewport = planner->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const int screens = (ScheduleTimes::SlotCount * planner->slotHeight() + viewport->height() - 1) / viewport->height();
    for (auto _ : state) {
        for (int screen = 0; screen < screens; ++screen) {
            planner->verticalScrollBar()->setValue(screen * viewport->height());
            viewport->render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The first paint of a day just shown: the planner lays out every item's
// texts and shapes anew, as it does after loading a day.
void plannerFirstPaint(benchmark::State& state)
{
    const auto planner = fullDay();
    QWidget* viewport = planner->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const std::vector<PlannerEntry> entries = planner->entries();
    const int screens = (ScheduleTimes::SlotCount * planner->slotHeight() + viewport->height() - 1) / viewport->height();
    for (auto _ : state) {
        state.PauseTiming();
        planner->beginUpdate();
        planner->clearItems();
        for (const PlannerEntry& entry : entries)
            planner->addItem(entry);
        planner->endUpdate();
        state.ResumeTiming();
        for (int screen = 0; screen < screens; ++screen) {
            planner->verticalScrollBar()->setValue(screen * viewport->height());
            viewport->render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The same pictures drawn straight: the slot rows with their lines and
// labels, and each item's shadow, rounded body, caption and text, at the
// rectangles the planner uses.
void barePaint(benchmark::State& state)
{
    const auto planner = fullDay();
    QWidget* viewport = planner->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const int h = planner->slotHeight();
    const int timeWidth = planner->timeColumnWidth();
    const int screens = (ScheduleTimes::SlotCount * h + viewport->height() - 1) / viewport->height();
    std::vector<std::vector<std::pair<QRect, const PlannerItem*>>> rects(static_cast<std::size_t>(screens));
    for (int screen = 0; screen < screens; ++screen) {
        planner->verticalScrollBar()->setValue(screen * viewport->height());
        for (const auto& item : planner->items())
            rects[static_cast<std::size_t>(screen)].emplace_back(planner->itemRect(item.get()), item.get());
    }
    const QFont font = planner->font();
    QFont bold = font;
    bold.setBold(true);
    const int captionHeight = QFontMetrics(font).height() + 2;
    for (auto _ : state) {
        for (int screen = 0; screen < screens; ++screen) {
            QPainter p(&image);
            const int top = screen * viewport->height();
            p.fillRect(image.rect(), Qt::white);
            for (int slot = top / h; slot <= std::min(95, (top + viewport->height()) / h); ++slot) {
                const QRect row(0, slot * h - top, viewport->width(), h);
                p.fillRect(row.adjusted(timeWidth, 0, 0, 0), QColor(250, 250, 250));
                p.fillRect(QRect(0, row.top(), timeWidth, h), QColor(235, 235, 235));
                p.setPen(Qt::gray);
                p.drawLine(0, row.top(), row.right(), row.top());
                p.setPen(Qt::black);
                p.setFont(slot % 4 == 0 ? bold : font);
                p.drawText(QRect(4, row.top(), timeWidth - 10, h), Qt::AlignRight | Qt::AlignVCenter,
                           slot % 4 == 0 ? ScheduleTimes::label12(slot) : QStringLiteral(":%1").arg(slot % 4 * 15));
            }
            p.setRenderHint(QPainter::Antialiasing);
            for (const auto& [r, item] : rects[static_cast<std::size_t>(screen)]) {
                if (!r.intersects(image.rect()))
                    continue;
                QPainterPath body;
                body.addRoundedRect(QRectF(r), 5, 5);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 70));
                p.drawPath(body.translated(3, 3));
                p.setBrush(QColor(0xFF, 0xF0, 0xE0));
                p.drawPath(body);
                p.setPen(Qt::black);
                p.setFont(font);
                p.drawText(QRect(r.left() + 5, r.top(), r.width() - 10, captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           item->captionText());
                p.drawText(r.adjusted(5, captionHeight + 1, -5, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                           item->entry.lines.join(QLatin1Char('\n')));
                p.setBrush(Qt::NoBrush);
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.drawPath(body);
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    makeFixture();
    benchmark::RegisterBenchmark("schedule_window_open", openWindow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("schedule_raw_read", rawRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("planner_paint_day", plannerPaint)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("planner_first_paint_day", plannerFirstPaint)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_paint_day", barePaint)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* a, const char* b) {
        const auto& wall = reporter.seconds;
        const auto& cpu = reporter.cpuSeconds;
        if (wall.count(a) && wall.count(b) && wall.at(b) > 0 && cpu.at(b) > 0)
            std::printf("%s / %s = %.2f (%.2f ms / %.2f ms; processor time %.2f)\n", a, b,
                        wall.at(a) / wall.at(b), wall.at(a) * 1e3, wall.at(b) * 1e3, cpu.at(a) / cpu.at(b));
    };
    ratio("schedule_window_open", "schedule_raw_read");
    ratio("planner_paint_day", "bare_paint_day");
    ratio("planner_first_paint_day", "bare_paint_day");
    fixture->main.reset();
    delete fixture;
    benchmark::Shutdown();
    return 0;
}
