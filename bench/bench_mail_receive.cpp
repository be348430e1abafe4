// Receiving a mailbox of 1,000 messages from a real IMAP server on 127.0.0.1 (the test
// servers of tests/email/mail-servers, started here), three ways:
//   - the mail service's fetch into the list of message fields the window reads;
//   - the e-mail window itself: shown, signed on, the tree filled (InBox and UnRead);
//   - libcurl alone on one connection: a UID SEARCH and one download per UID, nothing
//     parsed (the floor), each run beginning with the messages unread as the others do.
// After the runs the program prints each of the first two as a multiple of the third
// (medians of five runs each). Beside them, the service against a stricter floor: the
// connection libcurl opens for it and the one FETCH it sends, the bytes only, which
// says what reading the messages costs on top of moving them.
#include "BenchReporter.h"
#include "app/TGlobals.h"
#include "email/CurlTransfer.h"
#include "email/MailAccount.h"
#include "email/NetworkMailService.h"
#include "email/TEMail1.h"
#include "mainwin/SettingsFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int MessageCount = 1000;

struct Servers
{
    QTemporaryDir dir{QStringLiteral("/tmp/qmb.XXXXXX")};
    QHash<QString, QString> env;
    bool running = false;

    bool start()
    {
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* port : {"SMTP", "SMTPS", "IMAP", "IMAPS", "POP3", "POP3S"})
            environment.insert(QStringLiteral("MAILTEST_%1_PORT").arg(QLatin1String(port)), QStringLiteral("auto"));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral(QUILLERY_MAIL_SERVERS_SCRIPT), {QStringLiteral("start"), dir.path()});
        if (!script.waitForFinished(120000) || script.exitCode() != 0) {
            std::fprintf(stderr, "mail servers did not start: %s\n", script.readAllStandardError().constData());
            return false;
        }
        running = true;
        for (const QByteArray& line : script.readAllStandardOutput().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                env.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
        }
        return true;
    }
    ~Servers()
    {
        if (running)
            QProcess::execute(QStringLiteral(QUILLERY_MAIL_SERVERS_SCRIPT), {QStringLiteral("stop"), dir.path()});
    }
    MailAccount account() const
    {
        MailAccount a;
        a.receiveServer = QStringLiteral("localhost");
        a.receivePort = env.value(QStringLiteral("IMAPS_PORT")).toInt();
        a.receiveSecurity = MailAccount::Security::Tls;
        a.userName = env.value(QStringLiteral("MAIL_USER"));
        a.caFile = env.value(QStringLiteral("MAIL_CA_FILE"));
        return a;
    }
    QString password() const { return env.value(QStringLiteral("MAIL_PASS")); }
};

Servers* servers = nullptr;

bool fillMailbox()
{
    CurlTransfer transfer;
    transfer.setLogin(servers->env.value(QStringLiteral("MAIL_USER")), servers->password());
    CurlTransfer::Request request;
    request.url = "smtp://127.0.0.1:" + servers->env.value(QStringLiteral("SMTP_PORT")).toUtf8();
    request.mailFrom = "<sender@example.test>";
    request.recipient = "<me@example.test>";
    QByteArray text;
    for (int line = 0; line < 40; ++line)
        text += "A line of an ordinary message, long enough to look like one people write.\r\n";
    for (int i = 0; i < MessageCount; ++i) {
        const QByteArray raw = "From: Sender " + QByteArray::number(i) + " <sender@example.test>\r\n"
                               "To: me@example.test\r\nSubject: Message " + QByteArray::number(i)
                               + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\nMIME-Version: 1.0\r\n"
                                 "Content-Type: text/plain; charset=us-ascii\r\n\r\n" + text;
        request.upload = &raw;
        QByteArray ignored;
        if (!transfer.perform(request, &ignored)) {
            std::fprintf(stderr, "filling the mailbox failed: %s\n", qPrintable(transfer.error()));
            return false;
        }
    }
    return true;
}

// Signed on, the whole mailbox fetched and read into the list of message fields.
void BM_ServiceFetchIntoList(benchmark::State& state)
{
    for (auto _ : state) {
        NetworkMailService service(servers->account());
        if (!service.signOn(servers->password()).ok || !service.fetch(false).ok) {
            state.SkipWithError("fetch failed");
            return;
        }
        QList<MailMessage> list;
        for (int i = 0; i < service.messageCount(); ++i)
            list.append(service.message(i));
        if (list.size() != MessageCount) {
            state.SkipWithError("wrong message count");
            return;
        }
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}

// What the user waits for: the e-mail window shown until its tree holds the mailbox
// (its receive reads the unread messages, then the whole mailbox, on its worker thread).
void BM_WindowReceiveIntoTree(benchmark::State& state)
{
    QTemporaryDir appDir;
    Globals() = TGlobals{};
    SetDefaultColors(Globals());
    SetDefaultOptions(Globals());
    Globals().AppDir = appDir.path();
    Globals().EMailMode = QStringLiteral("R");
    writeMailAccount(appDir.path(), servers->account(), nullptr);
    {
        // Signed on once, as the window's password dialog would: the password is held for the run.
        NetworkMailService first(servers->account());
        if (!first.signOn(servers->password()).ok) {
            state.SkipWithError("sign-on failed");
            return;
        }
    }
    for (auto _ : state) {
        // The window is made at start-up; what is timed begins when it is shown.
        state.PauseTiming();
        auto made = std::make_unique<TEMail1>();
        TEMail1& window = *made;
        bool done = false;
        QObject::connect(&window, &TEMail1::mailWorkFinished, [&done] { done = true; });
        state.ResumeTiming();
        // The event loop sleeps while nothing happens, as the program's does: a loop
        // that polls would take a processor from the mail thread.
        QEventLoop loop;
        QObject::connect(&window, &TEMail1::mailWorkFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        window.show();
        if (!done)
            loop.exec();
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        if (!done || tree->topLevelItem(0)->childCount() != MessageCount
            || tree->topLevelItem(1)->childCount() != MessageCount) {
            state.SkipWithError("the tree was not filled");
            return;
        }
        state.PauseTiming();
        window.close();
        made.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}

void signIn(CurlTransfer* transfer, const MailAccount& account)
{
    transfer->setLogin(account.userName, servers->password());
    transfer->setCaFile(account.caFile);
}

// The floor: libcurl alone on one connection, the bytes of every message and nothing else.
void BM_CurlAloneFetch(benchmark::State& state)
{
    const MailAccount account = servers->account();
    const QByteArray base = "imaps://localhost:" + QByteArray::number(account.receivePort) + "/INBOX";
    for (auto _ : state) {
        // The service leaves the messages unread, and a download marks a message read:
        // the server does the same work for both when each run begins with them unread.
        state.PauseTiming();
        CurlTransfer reset;
        signIn(&reset, account);
        CurlTransfer::Request unread;
        unread.url = base;
        unread.customCommand = "UID STORE 1:* -FLAGS.SILENT (\\Seen)";
        QByteArray ignored;
        if (!reset.perform(unread, &ignored)) {
            state.SkipWithError("marking unread failed");
            return;
        }
        state.ResumeTiming();
        CurlTransfer transfer;
        signIn(&transfer, account);
        CurlTransfer::Request search;
        search.url = base;
        search.customCommand = "UID SEARCH ALL";
        QByteArray answer;
        if (!transfer.perform(search, &answer)) {
            state.SkipWithError("search failed");
            return;
        }
        const QList<QByteArray> uids = answer.trimmed().mid(8).simplified().split(' ');
        qint64 bytes = 0;
        for (const QByteArray& uid : uids) {
            CurlTransfer::Request download;
            download.url = base + "/;UID=" + uid;
            QByteArray raw;
            if (!transfer.perform(download, &raw)) {
                state.SkipWithError("fetch failed");
                return;
            }
            bytes += raw.size();
        }
        if (uids.size() != MessageCount) {
            state.SkipWithError("wrong message count");
            return;
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}

// The stricter floor: the connection libcurl opens and signs on, the SELECT and the one
// FETCH of every body the service sends, the answer's bytes counted until its tagged line.
void BM_CurlOneFetch(benchmark::State& state)
{
    const MailAccount account = servers->account();
    for (auto _ : state) {
        CurlTransfer transfer;
        signIn(&transfer, account);
        CurlTransfer::Request open;
        open.url = "imaps://localhost:" + QByteArray::number(account.receivePort) + "/";
        if (!transfer.connect(open)
            || !transfer.send("Q1 SELECT INBOX\r\nQ2 UID FETCH 1:* (UID FLAGS BODY.PEEK[])\r\n")) {
            state.SkipWithError("the fetch could not be sent");
            return;
        }
        qint64 bytes = 0;
        QByteArray tail; // the bench's messages never hold the tag
        while (!tail.contains("\r\nQ2 ")) {
            const qint64 got = transfer.receive([&](const char* data, qsizetype size) {
                bytes += size;
                tail = (tail + QByteArray(data, std::min<qsizetype>(size, 64))).right(64);
                if (size > 64)
                    tail = QByteArray(data + size - 64, 64);
            });
            if (got <= 0) {
                state.SkipWithError("the answer broke off");
                return;
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}

// `measured` as a multiple of `baseline`, with both times.
void printRatio(const CapturingReporter& reporter, const char* what, const std::string& measured,
                const std::string& baseline, const char* goal)
{
    const auto m = reporter.seconds.find(measured);
    const auto b = reporter.seconds.find(baseline);
    if (m == reporter.seconds.end() || b == reporter.seconds.end())
        return;
    std::printf("receiving %d messages over IMAP, %-52s %5.2fx (%6.0f ms / %6.0f ms)%s\n", MessageCount, what,
                m->second / b->second, m->second * 1e3, b->second * 1e3, goal);
}

} // namespace

BENCHMARK(BM_ServiceFetchIntoList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowReceiveIntoTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CurlAloneFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CurlOneFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto owned = std::make_unique<Servers>();
    servers = owned.get();
    if (!servers->start() || !fillMailbox())
        return 1;
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "the service into its list / libcurl alone:", "BM_ServiceFetchIntoList", "BM_CurlAloneFetch",
               " goal: at most 1.3");
    printRatio(reporter, "the window until its tree / libcurl alone:", "BM_WindowReceiveIntoTree", "BM_CurlAloneFetch",
               " goal: at most 1.3");
    printRatio(reporter, "the service into its list / one FETCH, bytes only:", "BM_ServiceFetchIntoList",
               "BM_CurlOneFetch", "");
    benchmark::Shutdown();
    return 0;
}
