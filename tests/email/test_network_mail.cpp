// The network mail service against real SMTP, IMAP and POP3 servers on 127.0.0.1 that
// CTest starts for this test (tests/email/mail-servers).
#include "email/CurlTransfer.h"
#include "email/MailClient.h"
#include "email/MimeMessage.h"
#include "email/NetworkMailService.h"

#include "MailServers.h"
#include "TcpRelay.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Protocol = MailAccount::Protocol;
using Security = MailAccount::Security;
// Registering the enum aliases lets them be used as QTest data columns and read with QFETCH.
Q_DECLARE_METATYPE(Protocol)
Q_DECLARE_METATYPE(Security)

class TestNetworkMail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sendMakesOneMessagePerRecipient_data();
    void sendMakesOneMessagePerRecipient();
    void refusedRecipientIsNamedOthersStaySent();
    void attachmentsAndNamesRoundTrip();
    void receiveKeepsReadFlags_data();
    void receiveKeepsReadFlags();
    void readFlagsComeFromTheServer();
    void fetchSeesMailThatCameSinceTheLastOne_data();
    void fetchSeesMailThatCameSinceTheLastOne();
    void deleteRemovesThatMessageOnly_data();
    void deleteRemovesThatMessageOnly();
    void certificateIsChecked_data();
    void certificateIsChecked();
    void wrongPasswordIsReportedAndLosesNothing();
    void deadServerTimesOut_data();
    void deadServerTimesOut();
    void malformedMessageGetsAClearNotice();
    void clientCancelsAWaitingSignOn();
    void serverThatGoesSilentOrDropsTheConnection_data();
    void serverThatGoesSilentOrDropsTheConnection();
    void clientCancelsADownloadThatWaits();
    void connectionClosedWhileIdleIsOpenedAgain();

private:
    MailResult deliver(const QByteArray& raw, const QByteArray& recipient);
    QList<QByteArray> journal() const;
    int mailboxCount();

    MailServers servers_;
    QString password_;
};

void TestNetworkMail::initTestCase()
{
    // Runs once before all tests. The servers' connection details come from servers_, and the
    // password is read from its MAIL_PASS value.
    QVERIFY2(servers_.load(), "the mail servers are not running (QUILLERY_MAIL_SERVERS)");
    password_ = servers_.value("MAIL_PASS");
}

// Runs before every test function and every data row, so each one starts with no mail.
void TestNetworkMail::init()
{
    // An empty mailbox for every test.
    QString error;
    QVERIFY2(servers_.emptyMailbox(&error), qPrintable(error));
    // The count is taken through a real sign-on and fetch, so this also checks that the receiving
    // server answers. A failure shows up as -1, not 0.
    QCOMPARE(mailboxCount(), 0);
}

// Puts a raw message straight into the test mailbox through servers_, without going through the
// mail service. The returned error string is turned into a MailResult: empty means success.
MailResult TestNetworkMail::deliver(const QByteArray& raw, const QByteArray& recipient)
{
    const QString error = servers_.deliver(raw, recipient);
    return error.isEmpty() ? MailResult::success() : MailResult::failure(error);
}

// Each line records one message the SMTP server accepted. Tests note the size before acting and
// look only at the lines added after it.
QList<QByteArray> TestNetworkMail::journal() const
{
    return servers_.journal();
}

// Uses a fresh service with the default account. fetch(false) lists every message, read or not, as
// readFlagsComeFromTheServer shows. -1 signals that sign-on or fetch failed.
int TestNetworkMail::mailboxCount()
{
    NetworkMailService service(servers_.account());
    if (!service.signOn(password_).ok || !service.fetch(false).ok)
        return -1;
    return service.messageCount();
}

void TestNetworkMail::sendMakesOneMessagePerRecipient_data()
{
    QTest::addColumn<Security>("security");
    QTest::newRow("STARTTLS") << Security::StartTls;
    QTest::newRow("TLS") << Security::Tls;
}

void TestNetworkMail::sendMakesOneMessagePerRecipient()
{
    QFETCH(Security, security);
    const qsizetype before = journal().size();
    // Receiving is IMAP over TLS, and the row's security goes into the remaining argument. The
    // STARTTLS journal check below ties that argument to sending.
    NetworkMailService service(servers_.account(Protocol::Imap, Security::Tls, security));
    QVERIFY(service.signOn(password_).ok);
    service.newMessage();
    service.outgoing().fromAddress = "me@example.test";
    service.outgoing().subject = "Two of us";
    service.outgoing().text = "Same text for both";
    // Only the recipient changes between the two sends, so each send() must produce its own SMTP
    // transaction with a single recipient.
    for (const char* to : {"a@x.test", "b@y.test"}) {
        service.outgoing().recipientAddress = to;
        service.outgoing().recipientName = to;
        const MailResult sent = service.send();
        QVERIFY2(sent.ok, qPrintable(sent.message));
    }
    // mid(before) drops journal lines from earlier tests; exactly two new lines must appear.
    const QList<QByteArray> lines = journal().mid(before);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains("\"rcpt_tos\": [\"a@x.test\"]"));
    QVERIFY(lines.at(1).contains("\"rcpt_tos\": [\"b@y.test\"]"));
    if (security == Security::StartTls) // the servers journal STARTTLS; the TLS port speaks nothing else
        QVERIFY(lines.at(0).contains("\"tls\": true"));
    QVERIFY(lines.at(0).contains("\"auth\": true"));

    // Both recipients' copies land in the one test mailbox, so both are fetched. Their order is
    // not fixed, which is why the addresses are sorted before comparing.
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.messageCount(), 2);
    QStringList to{service.message(0).toAddress, service.message(1).toAddress};
    to.sort();
    QCOMPARE(to, QStringList({"a@x.test", "b@y.test"}));
    QCOMPARE(service.message(0).subject, QString("Two of us"));
    QCOMPARE(service.message(0).text.trimmed(), QString("Same text for both"));
}

void TestNetworkMail::refusedRecipientIsNamedOthersStaySent()
{
    NetworkMailService service(servers_.account());
    QVERIFY(service.signOn(password_).ok);
    service.outgoing().fromAddress = "me@example.test";
    service.outgoing().subject = "some";
    QStringList failures;
    // The middle address is rejected by the server. The loop carries on, so the last recipient
    // must still be sent after the failure.
    for (const char* to : {"a@x.test", "nobody-here@x.test", "b@y.test"}) {
        service.outgoing().recipientAddress = to;
        const MailResult sent = service.send();
        if (!sent.ok)
            failures << sent.message;
    }
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.at(0).contains("nobody-here@x.test"), qPrintable(failures.at(0)));
    // The failure text must carry both the refused address and the server's 550 reply code.
    QVERIFY2(failures.at(0).contains("550"), qPrintable(failures.at(0)));
    // Only the two accepted recipients reach the mailbox.
    QCOMPARE(mailboxCount(), 2);
}

void TestNetworkMail::attachmentsAndNamesRoundTrip()
{
    TempDataDir dir;
    QByteArray zip;
    // Byte i is (i*31) XOR (i>>7), truncated to a char. For example i=128 gives 3968 XOR 1 = 3969,
    // which is 129 as a byte. The shifted term changes the pattern every 128 bytes, so the 300000
    // bytes do not repeat every 256.
    for (int i = 0; i < 300000; ++i)
        zip.append(char((i * 31) ^ (i >> 7)));
    const QString zipPath = dir.file(QString::fromUtf8("Grüße aus Köln.zip"));
    const QString textPath = dir.file("notes.txt");
    for (const auto& [path, bytes] : {std::pair{zipPath, zip}, std::pair{textPath, QByteArray("a\r\nb\r\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Receiving uses STARTTLS and sending uses TLS here, the opposite of the other test's pairing.
    NetworkMailService service(servers_.account(Protocol::Imap, Security::StartTls, Security::Tls));
    QVERIFY(service.signOn(password_).ok);
    OutgoingMessage out;
    out.fromAddress = "me@example.test";
    out.recipientAddress = "ann@x.test";
    out.recipientName = QString::fromUtf8("Änne Šimková");
    out.subject = QString::fromUtf8("Fotos – Grüße 東京");
    out.text = QString::fromUtf8("Liebe Änne,\nanbei die Fotos.\n");
    out.attachments = {{zipPath, true}, {textPath, false}};
    // sendMessage sends the given message rather than the service's own outgoing() one.
    const MailResult sent = service.sendMessage(out);
    QVERIFY2(sent.ok, qPrintable(sent.message));

    const MailResult fetched = service.fetch(false);
    QVERIFY2(fetched.ok, qPrintable(fetched.message));
    QCOMPARE(service.messageCount(), 1);
    const MailMessage in = service.message(0);
    QCOMPARE(in.subject, out.subject);
    QCOMPARE(in.toName, out.recipientName);
    QCOMPARE(in.fromAddress, QString("me@example.test"));
    // Compared without trimming: text with LF line ends must come back exactly.
    QCOMPARE(in.text, QString::fromUtf8("Liebe Änne,\nanbei die Fotos.\n"));
    QCOMPARE(in.attachments.size(), 2);
    QCOMPARE(in.attachments.at(0).name, QString::fromUtf8("Grüße aus Köln.zip"));
    QCOMPARE(in.attachments.at(1).name, QString("notes.txt"));
    // The target folder is given as a path inside the temporary directory; the saved file takes
    // the attachment's own name inside it.
    const QString folder = dir.file("Attachments/one");
    QString saved;
    QVERIFY(service.saveAttachment(0, 0, folder, &saved).ok);
    QCOMPARE(saved, folder + QString::fromUtf8("/Grüße aus Köln.zip"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), zip);
    QVERIFY(service.saveAttachment(0, 1, folder, &saved).ok);
    QFile text(saved);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll(), QByteArray("a\r\nb\r\n"));
    // Exactly two files in the folder means each save wrote only its own file and left nothing
    // else behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void TestNetworkMail::receiveKeepsReadFlags_data()
{
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<Security>("security");
    // Both receiving protocols with both kinds of TLS. Two more tests reuse these rows.
    QTest::newRow("IMAP TLS") << Protocol::Imap << Security::Tls;
    QTest::newRow("IMAP STARTTLS") << Protocol::Imap << Security::StartTls;
    QTest::newRow("POP3 TLS") << Protocol::Pop3 << Security::Tls;
    QTest::newRow("POP3 STARTTLS") << Protocol::Pop3 << Security::StartTls;
}

void TestNetworkMail::receiveKeepsReadFlags()
{
    QFETCH(Protocol, protocol);
    QFETCH(Security, security);
    for (const char* subject : {"first", "second", "third"})
        QVERIFY(deliver(QByteArray("From: Ann <ann@x.test>\r\nTo: me@x.test\r\nSubject: ") + subject
                            + "\r\n\r\nbody " + subject + "\r\n",
                        "me@x.test")
                    .ok);
    NetworkMailService service(servers_.account(protocol, security));
    QVERIFY(service.signOn(password_).ok);
    // fetch(true) asks for unread mail only. All three deliveries are unread, and the full listing
    // after it must still hold the same three.
    QVERIFY(service.fetch(true).ok);
    QCOMPARE(service.messageCount(), 3);
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.messageCount(), 3);
    QCOMPARE(service.message(0).subject, QString("first"));
    QCOMPARE(service.message(2).subject, QString("third"));
    QCOMPARE(service.message(1).fromName, QString("Ann"));
    QCOMPARE(service.message(1).text.trimmed(), QString("body second"));
    if (protocol == Protocol::Imap) {
        // Reading the mailbox left every message unread on the server.
        NetworkMailService again(servers_.account(protocol, security));
        QVERIFY(again.signOn(password_).ok);
        QVERIFY(again.fetch(true).ok);
        QCOMPARE(again.messageCount(), 3);
        QVERIFY(again.message(0).unread);
    } else {
        // POP3 has no flags: what was listed once is read for the rest of the run.
        QVERIFY(service.fetch(true).ok);
        QCOMPARE(service.messageCount(), 0);
    }
}

// What the server says is read stays read, and the rest unread; fetching changes neither.
void TestNetworkMail::readFlagsComeFromTheServer()
{
    for (const char* subject : {"one", "two", "three", "four"})
        QVERIFY(deliver(QByteArray("From: a@x.test\r\nSubject: ") + subject + "\r\n\r\nx\r\n", "me@x.test").ok);
    // A separate IMAP session marks messages as seen directly on the server, so the service under
    // test did not set those flags itself.
    CurlTransfer reader;
    reader.setLogin(servers_.value("MAIL_USER"), password_);
    CurlTransfer::Request mark;
    mark.url = "imap://127.0.0.1:" + QByteArray::number(servers_.port("IMAP_PORT")) + "/INBOX";
    // Sequence numbers 2 and 4 are the second and fourth deliveries ("two" and "four") because
    // init emptied the mailbox. .SILENT stops the server from sending back the changed flags.
    mark.customCommand = "STORE 2,4 +FLAGS.SILENT (\\Seen)";
    QByteArray ignored;
    QVERIFY2(reader.perform(mark, &ignored), qPrintable(reader.error()));
    // Round two uses a new service on the same mailbox. Getting the same results shows that round
    // one's fetches changed no flags on the server.
    for (int round = 0; round < 2; ++round) {
        NetworkMailService service(servers_.account());
        QVERIFY(service.signOn(password_).ok);
        QVERIFY(service.fetch(true).ok);
        QCOMPARE(service.messageCount(), 2);
        QCOMPARE(service.message(0).subject, QString("one"));
        QCOMPARE(service.message(1).subject, QString("three"));
        QVERIFY(service.message(0).unread && service.message(1).unread);
        QVERIFY(service.fetch(false).ok);
        QCOMPARE(service.messageCount(), 4);
        QList<bool> unread;
        for (int i = 0; i < 4; ++i)
            unread << service.message(i).unread;
        // The unread flags follow the server's Seen flags, position by position.
        QCOMPARE(unread, (QList<bool>{true, false, true, false}));
        QCOMPARE(service.message(3).subject, QString("four"));
    }
}

void TestNetworkMail::fetchSeesMailThatCameSinceTheLastOne_data()
{
    receiveKeepsReadFlags_data();
}

// One service for the whole run: mail that comes while it is signed on shows at the next
// fetch, and mail another program deletes is gone from it.
void TestNetworkMail::fetchSeesMailThatCameSinceTheLastOne()
{
    QFETCH(Protocol, protocol);
    QFETCH(Security, security);
    NetworkMailService service(servers_.account(protocol, security));
    QVERIFY(service.signOn(password_).ok);
    // The service signs on while the mailbox is empty, and the two deliveries come after that.
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.messageCount(), 0);
    QVERIFY(deliver("From: a@x.test\r\nSubject: later\r\n\r\nx\r\n", "me@x.test").ok);
    QVERIFY(deliver("From: b@x.test\r\nSubject: later still\r\n\r\nx\r\n", "me@x.test").ok);
    QVERIFY(service.fetch(true).ok);
    QCOMPARE(service.messageCount(), 2);
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.messageCount(), 2);
    QCOMPARE(service.message(1).subject, QString("later still"));
    QString error;
    // Emptying the mailbox outside the service must leave it with no messages at the next fetch,
    // not with the ones it listed before.
    QVERIFY2(servers_.emptyMailbox(&error), qPrintable(error));
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.messageCount(), 0);
}

void TestNetworkMail::deleteRemovesThatMessageOnly_data()
{
    receiveKeepsReadFlags_data();
}

void TestNetworkMail::deleteRemovesThatMessageOnly()
{
    QFETCH(Protocol, protocol);
    QFETCH(Security, security);
    for (const char* subject : {"keep one", "delete me", "keep two"})
        QVERIFY(deliver(QByteArray("From: a@x.test\r\nSubject: ") + subject + "\r\n\r\nx\r\n", "me@x.test").ok);
    NetworkMailService service(servers_.account(protocol, security));
    QVERIFY(service.signOn(password_).ok);
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.message(1).subject, QString("delete me"));
    // The index refers to the last fetched list. The local count drops at once, and index 5 is out
    // of range, so that delete must fail.
    const MailResult deleted = service.deleteMessage(1);
    QVERIFY2(deleted.ok, qPrintable(deleted.message));
    QCOMPARE(service.messageCount(), 2);
    QVERIFY(!service.deleteMessage(5).ok);

    // A second service on a new connection confirms the delete reached the server and removed only
    // the middle message.
    NetworkMailService fresh(servers_.account(protocol, security));
    QVERIFY(fresh.signOn(password_).ok);
    QVERIFY(fresh.fetch(false).ok);
    QCOMPARE(fresh.messageCount(), 2);
    QCOMPARE(fresh.message(0).subject, QString("keep one"));
    QCOMPARE(fresh.message(1).subject, QString("keep two"));
}

void TestNetworkMail::certificateIsChecked_data()
{
    QTest::addColumn<bool>("sending");
    QTest::addColumn<Security>("security");
    QTest::newRow("IMAP TLS") << false << Security::Tls;
    QTest::newRow("IMAP STARTTLS") << false << Security::StartTls;
    QTest::newRow("SMTP TLS") << true << Security::Tls;
    QTest::newRow("SMTP STARTTLS") << true << Security::StartTls;
}

// Each row first tries without the test CA, where sign-on or sending must fail with a certificate
// message, then with it, where they must succeed.
void TestNetworkMail::certificateIsChecked()
{
    QFETCH(bool, sending);
    QFETCH(Security, security);
    MailAccount account = servers_.account(Protocol::Imap, security, security);
    // For the sending rows, clearing the receive server leaves sending as the only connection
    // whose certificate is checked.
    if (sending)
        account.receiveServer.clear();
    const qsizetype before = journal().size();
    for (const bool withCa : {false, true}) {
        if (!withCa)
            account.caFile.clear(); // the system's store does not know the test servers' CA
        else
            account.caFile = servers_.value("MAIL_CA_FILE");
        NetworkMailService service(account);
        MailResult result = service.signOn(password_);
        // Sign-on alone may already fail, in which case there is nothing to send.
        if (sending && result.ok) {
            OutgoingMessage out;
            out.fromAddress = "me@example.test";
            out.recipientAddress = "a@x.test";
            result = service.sendMessage(out);
        }
        QCOMPARE(result.ok, withCa);
        if (!withCa)
            QVERIFY2(result.message.contains("certificate"), qPrintable(result.message));
    }
    // Only the accepted send in a sending row adds a journal line; the send refused over the
    // certificate adds none.
    QCOMPARE(journal().size() - before, sending ? 1 : 0);
}

void TestNetworkMail::wrongPasswordIsReportedAndLosesNothing()
{
    QVERIFY(deliver("From: a@x.test\r\nSubject: precious\r\n\r\nx\r\n", "me@x.test").ok);
    const MailAccount account = servers_.account();
    // Clearing the stored password makes the account need one again, whatever earlier tests left
    // behind.
    NetworkMailService::forgetPassword(account);
    NetworkMailService service(account);
    QVERIFY(service.needsPassword());
    const MailResult on = service.signOn("wrong");
    QVERIFY(!on.ok);
    // The error must name the host and explain the refusal, but must not repeat the password that
    // was typed.
    QVERIFY2(on.message.contains("refused the user name or password"), qPrintable(on.message));
    QVERIFY(on.message.contains("localhost"));
    QVERIFY(!on.message.contains("wrong"));
    QVERIFY(!service.isSignedOn());
    QVERIFY(service.needsPassword());
    // After a failed sign-on the service stays signed off, and fetching must fail.
    QVERIFY(!service.fetch(false).ok);

    const qsizetype before = journal().size();
    OutgoingMessage out;
    out.fromAddress = "me@example.test";
    out.recipientAddress = "a@x.test";
    // Sending while not signed on must fail with an error naming the recipient. The unchanged
    // journal shows nothing reached the SMTP server.
    const MailResult sent = service.sendMessage(out);
    QVERIFY(!sent.ok);
    QVERIFY2(sent.message.contains("a@x.test"), qPrintable(sent.message));
    QCOMPARE(journal().size(), before);
    // The message delivered at the start is still in the mailbox: the failed attempts removed
    // nothing.
    QCOMPARE(mailboxCount(), 1);

    // The right password works afterwards and is held for the run, in memory only.
    QVERIFY(service.signOn(password_).ok);
    QCOMPARE(NetworkMailService::rememberedPassword(account), password_);
    // A new service for the same account does not ask for a password, so the remembered password
    // is kept per account, not per service.
    QVERIFY(!NetworkMailService(account).needsPassword());
}

void TestNetworkMail::deadServerTimesOut_data()
{
    QTest::addColumn<bool>("sending");
    QTest::newRow("receive") << false;
    QTest::newRow("send") << true;
}

void TestNetworkMail::deadServerTimesOut()
{
    QFETCH(bool, sending);
    DeadServer dead;
    QVERIFY(dead.port() > 0);
    MailAccount account = servers_.account(Protocol::Imap, Security::Tls, Security::Tls);
    // With a two-second timeout the failure comes quickly, and the message must quote that same
    // number.
    account.timeoutSeconds = 2;
    (sending ? account.sendPort : account.receivePort) = dead.port();
    if (sending)
        account.receiveServer.clear();
    NetworkMailService service(account);
    MailResult result = service.signOn(password_);
    // Sign-on must succeed even though the send port does not answer, so here the failure only
    // appears when the message is sent.
    if (sending) {
        QVERIFY(result.ok);
        OutgoingMessage out;
        out.fromAddress = "me@example.test";
        out.recipientAddress = "a@x.test";
        result = service.sendMessage(out);
    }
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains("did not answer within 2 seconds"), qPrintable(result.message));
}

void TestNetworkMail::malformedMessageGetsAClearNotice()
{
    QVERIFY(deliver("From: a@x.test\r\nSubject: fine\r\n\r\nfine\r\n", "me@x.test").ok);
    // The header declares a boundary that never appears in the body.
    QVERIFY(deliver("From: b@x.test\r\nSubject: broken\r\nMIME-Version: 1.0\r\n"
                    "Content-Type: multipart/mixed; boundary=\"nowhere\"\r\n\r\nthe only text\r\n",
                    "me@x.test")
                .ok);
    NetworkMailService service(servers_.account());
    QVERIFY(service.signOn(password_).ok);
    // One bad message does not fail the fetch. The result's message names the subject and the
    // sender, the bad message carries its own problem, and its text is kept.
    const MailResult fetched = service.fetch(false);
    QVERIFY(fetched.ok);
    QVERIFY2(fetched.message.contains("broken") && fetched.message.contains("b@x.test"),
             qPrintable(fetched.message));
    QCOMPARE(service.messageCount(), 2);
    QVERIFY(service.message(0).problem.isEmpty());
    QVERIFY(!service.message(1).problem.isEmpty());
    QVERIFY(service.message(1).text.contains("the only text"));
}

void TestNetworkMail::clientCancelsAWaitingSignOn()
{
    DeadServer dead;
    MailAccount account = servers_.account();
    account.receivePort = dead.port();
    account.timeoutSeconds = 600;
    // MailClient runs the service's calls in the background and reports each result through a
    // signal. The 600-second timeout means only cancel() can end the wait within the test.
    MailClient client(std::make_unique<NetworkMailService>(account));
    QVERIFY(!client.isLocal());
    QSignalSpy signedOn(&client, &MailClient::signedOn);
    QSignalSpy fetched(&client, &MailClient::fetched);
    client.signOn(password_);
    // The fetch is queued behind a sign-on that cannot finish.
    client.fetch(false);
    QTest::qWait(300);
    QVERIFY(client.isBusy());
    QCOMPARE(signedOn.size(), 0);
    // Cancelling must fail the pending sign-on with a "Cancelled" message and also fail the queued
    // fetch. The wait is on the fetched signal because it comes last.
    client.cancel();
    QTRY_COMPARE(fetched.size(), 1);
    QCOMPARE(signedOn.size(), 1);
    const MailResult result = signedOn.at(0).at(0).value<MailResult>();
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains("Cancelled"), qPrintable(result.message));
    // The fetched signal carries its MailResult as the second argument, while signedOn carries it
    // as the first.
    QVERIFY(!fetched.at(0).at(1).value<MailResult>().ok);
    QVERIFY(!client.isBusy());
}

void TestNetworkMail::serverThatGoesSilentOrDropsTheConnection_data()
{
    QTest::addColumn<qint64>("after");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("problem");
    // The answers before the download are a few kilobytes; the download is 30 messages of 4 KB.
    QTest::newRow("silent before the download") << qint64(0) << false << "did not answer within 2 seconds";
    QTest::newRow("silent in the download") << qint64(40000) << false << "did not answer within 2 seconds";
    // When every connection is cut at once, the failure is reported from signing on, so the
    // expected text names that step.
    QTest::newRow("drops every connection at once") << qint64(0) << true << "Signing on at localhost";
    QTest::newRow("drops the connection in the download") << qint64(40000) << true << "closed the connection";
}

// A fetch that the server leaves unfinished fails with a message naming the server, and
// the next fetch gets every message, all still unread.
void TestNetworkMail::serverThatGoesSilentOrDropsTheConnection()
{
    QFETCH(qint64, after);
    QFETCH(bool, cut);
    QFETCH(QString, problem);
    // 60 x's plus CR LF is 62 bytes; 64 lines make 3968 bytes, about the 4 KB the rows assume.
    const QByteArray text = QByteArray(60, 'x') + "\r\n";
    for (int i = 0; i < 30; ++i)
        QVERIFY(deliver("From: a@x.test\r\nSubject: m" + QByteArray::number(i) + "\r\n\r\n" + text.repeated(64),
                        "me@x.test")
                    .ok);
    TcpRelay relay(servers_.port("IMAPS_PORT"));
    QVERIFY(relay.port() > 0);
    MailAccount account = servers_.account();
    account.receivePort = relay.port();
    account.timeoutSeconds = 2;
    NetworkMailService service(account);
    QVERIFY(service.signOn(password_).ok);
    // The relay is changed only after sign-on succeeds, so the hold or cut hits the fetch.
    if (cut)
        relay.cutAfter(after);
    else
        relay.holdAfter(after);
    const MailResult broken = service.fetch(false);
    QVERIFY(!broken.ok);
    // The message must name the host and port that was actually used, here the relay's.
    QVERIFY2(broken.message.contains("localhost:" + QString::number(relay.port()) + " failed: "),
             qPrintable(broken.message));
    QVERIFY2(broken.message.contains(problem), qPrintable(broken.message));

    // With the relay passing everything again, the same service must recover. It must get all 30
    // messages, and fetch(true) must still find all 30 unread, so the broken fetch marked nothing
    // as read.
    relay.passAll();
    const MailResult again = service.fetch(false);
    QVERIFY2(again.ok, qPrintable(again.message));
    QCOMPARE(service.messageCount(), 30);
    QCOMPARE(service.message(29).subject, QString("m29"));
    // Each of the 64 CR LF line ends is stored as one LF, so the text is 3968 - 64 = 3904
    // characters.
    QCOMPARE(service.message(29).text.size(), text.repeated(64).size() - 64); // LF for CR LF
    QVERIFY(service.fetch(true).ok);
    QCOMPARE(service.messageCount(), 30);
}

void TestNetworkMail::clientCancelsADownloadThatWaits()
{
    QVERIFY(deliver("From: a@x.test\r\nSubject: waiting\r\n\r\nx\r\n", "me@x.test").ok);
    TcpRelay relay(servers_.port("IMAPS_PORT"));
    MailAccount account = servers_.account();
    account.receivePort = relay.port();
    account.timeoutSeconds = 600;
    MailClient client(std::make_unique<NetworkMailService>(account));
    QSignalSpy signedOn(&client, &MailClient::signedOn);
    QSignalSpy fetched(&client, &MailClient::fetched);
    client.signOn(password_);
    // Sign-on must finish before the relay starts holding, so only the download is left waiting.
    QTRY_COMPARE(signedOn.size(), 1);
    QVERIFY(signedOn.at(0).at(0).value<MailResult>().ok);
    relay.holdAfter(0);
    client.fetch(false);
    QTest::qWait(300);
    QVERIFY(client.isBusy());
    // Cancelling fails only the download, and the client stops being busy.
    client.cancel();
    QTRY_COMPARE(fetched.size(), 1);
    const MailResult result = fetched.at(0).at(1).value<MailResult>();
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains("Cancelled"), qPrintable(result.message));
    QVERIFY(!client.isBusy());

    // After a cancelled download the same client must still be able to fetch normally.
    relay.passAll();
    client.fetch(false);
    QTRY_COMPARE(fetched.size(), 2);
    QVERIFY2(fetched.at(1).at(1).value<MailResult>().ok, qPrintable(fetched.at(1).at(1).value<MailResult>().message));
    QCOMPARE(client.messages().size(), 1);
    QCOMPARE(client.messages().at(0).subject, QString("waiting"));
}

// Servers sign off clients that stay quiet for a while: the next fetch and the next
// delete open a new connection without a word to the user.
void TestNetworkMail::connectionClosedWhileIdleIsOpenedAgain()
{
    for (const char* subject : {"stays", "goes"})
        QVERIFY(deliver(QByteArray("From: a@x.test\r\nSubject: ") + subject + "\r\n\r\nx\r\n", "me@x.test").ok);
    TcpRelay relay(servers_.port("IMAPS_PORT"));
    MailAccount account = servers_.account();
    account.receivePort = relay.port();
    NetworkMailService service(account);
    QVERIFY(service.signOn(password_).ok);
    // The first pass fetches and the second deletes message 1 ("goes"). Each starts with the
    // connection cut while idle, so both the fetch and the delete must reconnect on their own.
    for (const bool deleting : {false, true}) {
        relay.cutAfter(0);
        QTest::qWait(200); // the relay closes the idle connection
        relay.passAll();
        const MailResult result = deleting ? service.deleteMessage(1) : service.fetch(false);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(service.messageCount(), deleting ? 1 : 2);
    }
    // A new session sees one message, so the delete made after reconnecting reached the server.
    QCOMPARE(mailboxCount(), 1);
}

QTEST_GUILESS_MAIN(TestNetworkMail)
#include "test_network_mail.moc"
