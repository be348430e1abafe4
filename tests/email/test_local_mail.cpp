// The local mail folder used while no account is set up, driven directly and through
// MailClient on its worker thread.
#include "email/LocalMailService.h"
#include "email/MailClient.h"
#include "email/MimeMessage.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// Each private slot is one test that QTest runs in the order declared, and each builds its own
// TempDataDir, so no mail files carry over from one test to the next.
class TestLocalMail : public QObject
{
    Q_OBJECT

private slots:
    void factoryGivesTheLocalFolderWithoutAnAccount();
    void fetchListsAllOrUnread();
    void sendKeepsTheMessageAsAFile();
    void attachmentsAreSavedUnderBareNames();
    void deleteRemovesThatMessageOnly();
    void brokenMessageIsListedWithANotice();
    void clientRunsOperationsOffTheWindowThread();
};

// QVERIFY only returns from this helper when the file cannot be opened, so the calling test
// carries on and fails later on the missing message rather than at this point.
static void drop(const QString& path, const QByteArray& raw)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(raw);
    file.close();
}

// Builds a minimal message with CRLF line ends and a +0100 Date, so 10:00 local reads back as
// 09:00 UTC; the body is "Text of " followed by the subject, which lets a test tell messages apart
// by their text.
static QByteArray simple(const QByteArray& from, const QByteArray& subject)
{
    return "From: " + from + "\r\nTo: me@here\r\nSubject: " + subject
           + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\n\r\nText of " + subject + "\r\n";
}

void TestLocalMail::factoryGivesTheLocalFolderWithoutAnAccount()
{
    TempDataDir dir;
    QVERIFY(!mailAccountIsSetUp(dir.path()));
    auto service = makeMailService(dir.path());
    QVERIFY(service->isLocal());
    QVERIFY(!service->needsPassword());
    QVERIFY(service->describe().contains("No mail account is set up"));
    // Sign-on takes an empty argument and succeeds; once it returns, the cur, new and tmp folders
    // and the Sent folder all exist under Mail.
    QVERIFY(service->signOn({}).ok);
    for (const char* sub : {"cur", "new", "tmp", "Sent"})
        QVERIFY2(QDir(dir.file("Mail/") + sub).exists(), sub);
}

void TestLocalMail::fetchListsAllOrUnread()
{
    TempDataDir dir;
    // The service is built straight on the Mail folder here, without going through the factory.
    LocalMailService service(dir.file("Mail"));
    QVERIFY(service.signOn({}).ok);
    // Maildir names: the ":2," suffix carries the flags, and S marks the message as seen. A file
    // in new, or in cur without S, counts as unread.
    drop(dir.file("Mail/cur/1.a:2,S"), simple("old@x", "Seen one"));
    QTest::qWait(20); // distinct modification times keep the mailbox order
    drop(dir.file("Mail/new/2.b"), simple("\"Ann Lee\" <ann@x>", "New one"));
    QTest::qWait(20);
    drop(dir.file("Mail/cur/3.c:2,"), simple("bob@x", "Unseen in cur"));

    // With all three listed, the order follows the modification times the waits set apart: 1.a at
    // 0, 2.b at 1 and 3.c at 2.
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.messageCount(), 3);
    QCOMPARE(service.message(0).subject, QString("Seen one"));
    QVERIFY(!service.message(0).unread);
    // The quoted display name is split from the address in angle brackets.
    QCOMPARE(service.message(1).fromName, QString("Ann Lee"));
    QCOMPARE(service.message(1).fromAddress, QString("ann@x"));
    QCOMPARE(service.message(1).text.trimmed(), QString("Text of New one"));
    QCOMPARE(service.message(1).date.toUTC(), QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC));
    QVERIFY(service.message(2).unread);
    QCOMPARE(service.message(3).id, QString()); // out of range: empty

    // Only the unread ones stay, 2.b and 3.c, and they are numbered again from 0.
    QVERIFY(service.fetch(true).ok);
    QCOMPARE(service.messageCount(), 2);
    QCOMPARE(service.message(0).subject, QString("New one"));
    QCOMPARE(service.message(1).subject, QString("Unseen in cur"));
    // Fetching changes no flag: the same two are unread the next time.
    QVERIFY(service.fetch(true).ok);
    QCOMPARE(service.messageCount(), 2);
}

void TestLocalMail::sendKeepsTheMessageAsAFile()
{
    TempDataDir dir;
    LocalMailService service(dir.file("Mail"));
    // newMessage is called before the outgoing fields are filled in; the same outgoing message is
    // then reused for both sends.
    service.newMessage();
    service.outgoing().fromAddress = "me@here";
    // A non-ASCII subject checks that header encoding survives the trip through the file and
    // readMailMessage.
    service.outgoing().subject = QString::fromUtf8("Grüße");
    service.outgoing().text = "Hi";
    // Each send writes its own file in Sent, so the second send adds a file rather than replacing
    // the first.
    for (const char* to : {"a@x", "b@y"}) {
        service.outgoing().recipientAddress = to;
        const MailResult sent = service.send();
        QVERIFY2(sent.ok, qPrintable(sent.message));
    }
    // The files come back sorted by name, and that order need not match the order they were sent
    // in, so the recipients are sorted before the comparison.
    const QFileInfoList files = QDir(dir.file("Mail/Sent")).entryInfoList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    QStringList recipients;
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const MailMessage kept = readMailMessage(file.readAll());
        QCOMPARE(kept.subject, QString::fromUtf8("Grüße"));
        recipients << kept.toAddress;
    }
    recipients.sort();
    QCOMPARE(recipients, QStringList({"a@x", "b@y"}));
    // The outgoing message survives a fetch.
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.outgoing().subject, QString::fromUtf8("Grüße"));
    // Without a recipient nothing is kept, and the answer says why.
    service.outgoing().recipientAddress.clear();
    const MailResult refused = service.send();
    QVERIFY(!refused.ok);
    QVERIFY(!refused.message.isEmpty());
    // The refused send leaves the count at the two files written before.
    QCOMPARE(QDir(dir.file("Mail/Sent")).entryList(QDir::Files).size(), 2);
}

void TestLocalMail::attachmentsAreSavedUnderBareNames()
{
    TempDataDir dir;
    LocalMailService service(dir.file("Mail"));
    QVERIFY(service.signOn({}).ok);
    // The attachment's file name tries to climb two folders up, and its base64 body is expected to
    // decode to the bytes compared below.
    const QByteArray raw = "From: a@x\r\nSubject: files\r\nMIME-Version: 1.0\r\n"
                           "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                           "Content-Type: text/plain\r\n\r\nsee files\r\n--b\r\n"
                           "Content-Type: application/octet-stream\r\n"
                           "Content-Disposition: attachment; filename=\"../../x\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n\r\naGVsbG8=\r\n--b--\r\n";
    drop(dir.file("Mail/new/1.m"), raw);
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.message(0).attachments.size(), 1);
    // Only the last part of the name is kept, so "../../x" is listed as "x".
    QCOMPARE(service.message(0).attachments.at(0).name, QString("x"));
    QString path;
    const QString folder = dir.file("Attachments/files");
    // The arguments are the message index, the attachment index, the target folder and an out
    // path. This message has one attachment, so attachment index 1 fails, and message index 5 is
    // out of range.
    const MailResult saved = service.saveAttachment(0, 0, folder, &path);
    QVERIFY2(saved.ok, qPrintable(saved.message));
    QCOMPARE(path, folder + "/x");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("hello"));
    // Attachments/files/../../x would resolve to the data folder itself; no file may appear there.
    QVERIFY(!QFile::exists(dir.file("x")));
    QVERIFY(!service.saveAttachment(0, 1, folder, &path).ok);
    QVERIFY(!service.saveAttachment(5, 0, folder, &path).ok);
}

void TestLocalMail::deleteRemovesThatMessageOnly()
{
    TempDataDir dir;
    LocalMailService service(dir.file("Mail"));
    QVERIFY(service.signOn({}).ok);
    drop(dir.file("Mail/new/1.a"), simple("a@x", "first"));
    QTest::qWait(20);
    drop(dir.file("Mail/new/2.b"), simple("b@x", "second"));
    QTest::qWait(20);
    drop(dir.file("Mail/new/3.c"), simple("c@x", "third"));
    QVERIFY(service.fetch(false).ok);
    // Deleting index 1 removes "second", and the list closes up so that index 1 now holds "third".
    QVERIFY(service.deleteMessage(1).ok);
    QCOMPARE(service.messageCount(), 2);
    QCOMPARE(service.message(1).subject, QString("third"));
    QVERIFY(!QFile::exists(dir.file("Mail/new/2.b")));
    // An out-of-range index fails, and the two messages left stay as they are.
    QVERIFY(!service.deleteMessage(7).ok);
    // Fetching again from disk shows that the delete removed the file and not just the list entry.
    QVERIFY(service.fetch(false).ok);
    QCOMPARE(service.messageCount(), 2);
}

void TestLocalMail::brokenMessageIsListedWithANotice()
{
    TempDataDir dir;
    LocalMailService service(dir.file("Mail"));
    QVERIFY(service.signOn({}).ok);
    // The body declares multipart with boundary q but contains no "--q" line, so no part can be
    // found.
    drop(dir.file("Mail/new/1.bad"), "From: a@x\r\nSubject: broken\r\nContent-Type: multipart/mixed; "
                                     "boundary=q\r\n\r\nno parts at all\r\n");
    const MailResult fetched = service.fetch(false);
    QVERIFY(fetched.ok);
    // The fetch still succeeds, and its message names the file that could not be read properly.
    QVERIFY(fetched.message.contains("1.bad"));
    QCOMPARE(service.messageCount(), 1);
    QVERIFY(service.message(0).text.contains("no parts at all"));
    // The broken file is left on disk.
    QVERIFY(QFile::exists(dir.file("Mail/new/1.bad")));
}

void TestLocalMail::clientRunsOperationsOffTheWindowThread()
{
    TempDataDir dir;
    // The client takes over the service the factory made; with no account file this is the local
    // folder.
    MailClient client(makeMailService(dir.path()));
    QVERIFY(client.isLocal());
    QSignalSpy busy(&client, &MailClient::busyChanged);
    QSignalSpy signedOn(&client, &MailClient::signedOn);
    QSignalSpy fetched(&client, &MailClient::fetched);
    QSignalSpy sent(&client, &MailClient::sent);
    QSignalSpy deleted(&client, &MailClient::deleted);
    // signOn only starts the work: busy is already true when it returns, and the MailResult
    // arrives later as the signedOn signal's first argument.
    client.signOn({});
    QVERIFY(client.isBusy());
    QVERIFY(signedOn.wait());
    QVERIFY(signedOn.at(0).at(0).value<MailResult>().ok);
    QVERIFY(client.isSignedOn());
    drop(dir.file("Mail/new/1.a"), simple("a@x", "first"));
    QTest::qWait(20);
    drop(dir.file("Mail/new/2.b"), simple("b@x", "second"));

    // Two fetches are queued back to back; both are answered in order, and the first signal's
    // argument is the unread flag that was passed, true.
    client.fetch(true);
    client.fetch(false);
    QTRY_COMPARE(fetched.size(), 2);
    QCOMPARE(fetched.at(0).at(0).toBool(), true);
    QCOMPARE(client.messages().size(), 2);
    // Busy drops to false only after the second fetch, and the last busyChanged signal carries
    // that false.
    QVERIFY(!client.isBusy());
    QCOMPARE(busy.last().at(0).toBool(), false);

    client.deleteMessage(0);
    QVERIFY(deleted.wait());
    // The deleted signal carries the message id, which for the local folder is the file name.
    QCOMPARE(deleted.at(0).at(0).toString(), QString("1.a"));
    QCOMPARE(client.messages().size(), 1);
    QCOMPARE(client.messages().at(0).subject, QString("second"));
    QVERIFY(!QFile::exists(dir.file("Mail/new/1.a")));

    OutgoingMessage message;
    message.fromAddress = "me@here";
    message.recipientAddress = "a@x";
    // The first send still goes to a@x although the variable is cleared right after the call; the
    // second, with no recipient, is answered with a failed result.
    client.send(message);
    message.recipientAddress = "";
    client.send(message);
    QTRY_COMPARE(sent.size(), 2);
    QVERIFY(sent.at(0).at(1).value<MailResult>().ok);
    QVERIFY(!sent.at(1).at(1).value<MailResult>().ok);
    // The sent signal carries the message as it was handed over, followed by the result.
    QCOMPARE(sent.at(1).at(0).value<OutgoingMessage>().recipientAddress, QString());
}

// No widgets are needed, but the event loop still has to run so the signals from the worker thread
// arrive.
QTEST_GUILESS_MAIN(TestLocalMail)
#include "test_local_mail.moc"
