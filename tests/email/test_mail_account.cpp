// The mail account file: written and read back, defaults for anything missing or wrong,
// and the factory's choice between the local folder and the network service.
#include "email/MailAccount.h"
#include "email/MailService.h"

#include "TempDir.h"

#include <QFile>
#include <QTest>

// Each test reads or writes the account file inside its own TempDataDir.
class TestMailAccount : public QObject
{
    Q_OBJECT

private slots:
    void writtenAccountReadsBack();
    void badFilesGiveDefaults_data();
    void badFilesGiveDefaults();
    void fileNameIgnoresLetterCase();
    void factoryFollowsTheAccount();
};

// The QFile closes when it goes out of scope, so the bytes are on disk before the caller reads the
// file.
static void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestMailAccount::writtenAccountReadsBack()
{
    TempDataDir dir;
    MailAccount account;
    account.receiveProtocol = MailAccount::Protocol::Pop3;
    account.receiveServer = "pop.example.com";
    // Values differ from the defaults, so the round trip cannot pass on defaults alone.
    account.receivePort = 1995;
    account.receiveSecurity = MailAccount::Security::StartTls;
    account.sendServer = "smtp.example.com";
    account.sendPort = 465;
    account.sendSecurity = MailAccount::Security::Tls;
    account.userName = QString::fromUtf8("jürgen@example.com");
    // The space in the path checks that values are written and read back whole.
    account.caFile = "/etc/ssl/private ca.pem";
    account.timeoutSeconds = 45;
    QString error;
    QVERIFY2(writeMailAccount(dir.path(), account, &error), qPrintable(error));
    QVERIFY(readMailAccount(dir.path()) == account);

    QFile file(dir.file(MailAccountFileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Keys are written as Key=value with CRLF line ends.
    QVERIFY(bytes.contains("ReceiveServer=pop.example.com\r\n"));
    // Case is ignored here, so no form of the word password may appear in the file.
    QVERIFY(!bytes.toLower().contains("password"));
}

void TestMailAccount::badFilesGiveDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("receiveServer");
    QTest::addColumn<int>("receivePort");
    QTest::addColumn<int>("sendPort");
    // The defaults are receive port 993, send port 587, TLS for receiving and a 30-second timeout.
    QTest::newRow("empty") << QByteArray() << "" << 993 << 587;
    // The explicit length of 12 keeps the embedded NUL and the bytes after it.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe=\x01\n===\n", 12) << "" << 993 << 587;
    // 99999 is above the highest port number and "abc" is not a number; both ports fall back to
    // their defaults, while the valid server line in the same file still applies.
    QTest::newRow("bad ports kept default") << QByteArray("ReceiveServer=mail.x\nReceivePort=99999\nSendPort=abc\n")
                                            << "mail.x" << 993 << 587;
    // Keys match in any letter case, blanks around the key and the value are trimmed, and LF-only
    // line ends are read.
    QTest::newRow("LF lines, odd case, blanks") << QByteArray("  receiveserver = imap.x \nSENDPORT=2525\n")
                                                << "imap.x" << 993 << 2525;
    // The Password and Colour keys are skipped, while the valid port 143 on the last line is
    // taken.
    QTest::newRow("unknown keys and a password line ignored")
        << QByteArray("Password=secret\nColour=blue\nReceivePort=143\n") << "" << 143 << 587;
    // A line without '=' is ignored, so the server stays empty.
    QTest::newRow("no equals sign") << QByteArray("ReceiveServer imap.x\n") << "" << 993 << 587;
}

void TestMailAccount::badFilesGiveDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, receiveServer);
    QFETCH(int, receivePort);
    QFETCH(int, sendPort);
    TempDataDir dir;
    writeRaw(dir.file(MailAccountFileName), content);
    const MailAccount account = readMailAccount(dir.path());
    QCOMPARE(account.receiveServer, receiveServer);
    QCOMPARE(account.receivePort, receivePort);
    QCOMPARE(account.sendPort, sendPort);
    QCOMPARE(account.receiveSecurity, MailAccount::Security::Tls);
    QCOMPARE(account.timeoutSeconds, 30);
}

void TestMailAccount::fileNameIgnoresLetterCase()
{
    TempDataDir dir;
    // The reader finds the file whatever the letter case of its name.
    writeRaw(dir.file("mailaccount.INI"), "SendServer=smtp.x\n");
    QCOMPARE(readMailAccount(dir.path()).sendServer, QString("smtp.x"));
}

void TestMailAccount::factoryFollowsTheAccount()
{
    TempDataDir dir;
    QVERIFY(!mailAccountIsSetUp(dir.path()));
    QVERIFY(makeMailService(dir.path())->isLocal());
    MailAccount account;
    account.receiveServer = "imap.example.com";
    account.userName = "me";
    // A null error pointer is accepted when there is nothing to report.
    QVERIFY(writeMailAccount(dir.path(), account, nullptr));
    QVERIFY(mailAccountIsSetUp(dir.path()));
    const auto service = makeMailService(dir.path());
    QVERIFY(!service->isLocal());
    // The network service's description names the receive server.
    QVERIFY(service->describe().contains("imap.example.com"));
}

QTEST_GUILESS_MAIN(TestMailAccount)
#include "test_mail_account.moc"
