// Packing 50 MB of attachments into one zip archive, as the e-mail window
// does before a sending, against the zip program at the same level (-6, its
// default, without folder names: -j). Photos are already packed, so most of
// the bytes are like them; a few text files pack well.
//
// After the runs the program prints how many times the zip program's time
// the window's packing takes.

#include "email/ZipArchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Owns the temporary folder and the paths of the seven files written into it; the folder and
// everything in it go away when the object is destroyed.
struct Data
{
    QTemporaryDir dir;
    QStringList files;
};

Data& data()
{
    // Built on the first call only, so both benchmarks and main share one set of files, and the
    // setup cost stays outside the timed loops.
    static Data d = [] {
        Data made;
        // A xorshift generator with a fixed nonzero seed, so every run writes the same bytes.
        std::uint64_t state = 0x9e3779b97f4a7c15ULL;
        auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return state;
        };
        // Five 8 MB "photos" of random bytes, two 5 MB text files.
        for (int i = 0; i < 7; ++i) {
            const bool photo = i < 5;
            // 8 << 20 is 8 MiB and 5 << 20 is 5 MiB: five photos and two texts make 5·8 + 2·5 = 50
            // MiB, the figure given to SetBytesProcessed.
            QByteArray bytes(photo ? 8 << 20 : 5 << 20, Qt::Uninitialized);
            if (photo) {
                // 8 MiB divides by 8, so these 8-byte steps fill every byte.
                for (qsizetype p = 0; p + 8 <= bytes.size(); p += 8) {
                    const std::uint64_t v = next();
                    memcpy(bytes.data() + p, &v, 8);
                }
            } else {
                static const char words[][10] = {"Quill ", "note ", "address ", "date ", "book ", "mail "};
                qsizetype p = 0;
                while (p < bytes.size()) {
                    const char* w = words[next() % 6];
                    // Stops at the buffer's end, so the last word may be cut short.
                    for (const char* c = w; *c && p < bytes.size(); ++c)
                        bytes[p++] = *c;
                }
            }
            // Gives file0.jpg to file4.jpg, then file5.txt and file6.txt.
            const QString path = made.dir.filePath(QStringLiteral("file%1.%2").arg(i).arg(photo ? "jpg" : "txt"));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            made.files << path;
        }
        return made;
    }();
    return d;
}

// Filled by Reporter with each run's time, read by main after all runs.
std::map<std::string, double>& times()
{
    static std::map<std::string, double> t;
    return t;
}

void BM_ZipArchive(benchmark::State& state)
{
    const QString archive = data().dir.filePath(QStringLiteral("window.zip"));
    QString error;
    for (auto _ : state) {
        if (!ZipArchive::make(archive, data().files, &error, 6))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * 50LL * 1024 * 1024);
}

void BM_ZipProgram(benchmark::State& state)
{
    const QString archive = data().dir.filePath(QStringLiteral("program.zip"));
    for (auto _ : state) {
        // Removed first because zip adds to an existing archive instead of writing a new one.
        QFile::remove(archive);
        QProcess zip;
        zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-j"), archive}
                                             + data().files);
        // -1 waits with no time limit; a failed start or nonzero exit marks the run as failed.
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("the zip program failed");
    }
    state.SetBytesProcessed(state.iterations() * 50LL * 1024 * 1024);
}

class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Run names carry suffixes such as the min time and real-time marks, which is why main
        // matches by prefix.
        for (const Run& run : runs)
            times()[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_ZipArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ZipProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = 0;
    double theirs = 0;
    for (const auto& [name, time] : times()) {
        // rfind at position 0 only matches at the start, so this is a starts-with test.
        if (name.rfind("BM_ZipArchive", 0) == 0)
            ours = time;
        else if (name.rfind("BM_ZipProgram", 0) == 0)
            theirs = time;
    }
    // The sizes come from the archives the last iteration of each benchmark left behind.
    if (ours > 0 && theirs > 0)
        std::printf("packing 50 MB: %.2f x the zip program's time (goal: at most 1.3); archives %lld and %lld bytes\n",
                    ours / theirs, static_cast<long long>(QFileInfo(data().dir.filePath(QStringLiteral("window.zip"))).size()),
                    static_cast<long long>(QFileInfo(data().dir.filePath(QStringLiteral("program.zip"))).size()));
    benchmark::Shutdown();
    return 0;
}
