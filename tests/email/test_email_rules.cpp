/*
 * Tests, without a GUI, the plain helpers behind the e-mail window: cutting, searching and growing
 * the semicolon-separated To text, naming zip archives and message folders, building sending-log
 * lines, and reading and writing line files. Most checks are data-driven, so each *_data slot
 * declares columns and rows and the matching slot fetches one row per run. File tests work in a
 * TempDataDir, so nothing is left behind between runs.
 */
#include "email/EMailLog.h"
#include "email/QuickAddresses.h"
#include "email/RecipientRules.h"
#include "email/TextLines.h"
#include "email/ZipNaming.h"
#include "app/DisplayFormats.h"

#include "TempDir.h"

#include <QFile>
#include <QTest>

// The plain rules of the e-mail window and its two files.
class TestEMailRules : public QObject
{
    Q_OBJECT

private slots:
    void cutRecipients_data();
    void cutRecipients();
    void manyRecipients();
    void findRecipient_data();
    void findRecipient();
    void listHoldsAddress_data();
    void listHoldsAddress();
    void addAll_data();
    void addAll();
    void appendRecipient_data();
    void appendRecipient();
    void messageItemText();
    void zipNames_data();
    void zipNames();
    void bareNames_data();
    void bareNames();
    void messageFolders_data();
    void messageFolders();
    void logLines();
    void logFileRoundTrip();
    void quickAddressSplit_data();
    void quickAddressSplit();
    void quickAddressDuplicates();
    void missingFileReadsAsFailure();
};

void TestEMailRules::cutRecipients_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("recipients");
    // Pieces are split on ';' and kept untrimmed, and cutting stops at the first empty or blank
    // piece; a trailing semicolon only adds an empty piece, so it is dropped.
    QTest::newRow("one") << "a@x" << QStringList{"a@x"};
    QTest::newRow("two") << "a@x;b@y" << QStringList{"a@x", "b@y"};
    QTest::newRow("empty piece stops") << "a@x;;b@y" << QStringList{"a@x"};
    QTest::newRow("blank piece stops") << "a@x;  ;b@y" << QStringList{"a@x"};
    QTest::newRow("trailing semicolon") << "a@x;b@y;" << QStringList{"a@x", "b@y"};
    QTest::newRow("pieces as they stand") << " a@x ; b@y" << QStringList{" a@x ", " b@y"};
    QTest::newRow("empty text") << "" << QStringList{};
    // The first piece is empty, so cutting stops before any address and the result is empty.
    QTest::newRow("leading semicolon") << ";a@x" << QStringList{};
    QTest::newRow("blank text") << "   " << QStringList{};
}

void TestEMailRules::cutRecipients()
{
    QFETCH(QString, to);
    QFETCH(QStringList, recipients);
    QCOMPARE(RecipientRules::cutRecipients(to), recipients);
}

void TestEMailRules::manyRecipients()
{
    QStringList addresses;
    // 150 addresses in one To text show that cutting has no fixed limit on the count.
    for (int i = 0; i < 150; ++i)
        addresses << QStringLiteral("user%1@example.org").arg(i);
    const QStringList cut = RecipientRules::cutRecipients(addresses.join(QLatin1Char(';')));
    QCOMPARE(cut, addresses);
    // Numbers are 1-based and ignore letter case, so "USER149" matches the 150th entry.
    QCOMPARE(RecipientRules::findRecipient(cut, QStringLiteral("USER149@example.org")), 150);
}

void TestEMailRules::findRecipient_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("first") << "a@x;b@y" << "a@x" << 1;
    QTest::newRow("second, other case") << "a@x;b@y" << "B@Y" << 2;
    // -1 means not found, while an empty text gives 0 rather than -1.
    QTest::newRow("missing") << "a@x;b@y" << "c@z" << -1;
    QTest::newRow("empty text is entry 0") << "a@x" << "" << 0;
    // Pieces keep their blanks, so " b@y" is not "b@y".
    QTest::newRow("blanks kept in pieces") << "a@x; b@y" << "b@y" << -1;
    // Cutting stopped at the empty piece, so b@y is not in the list at all.
    QTest::newRow("after an empty piece not counted") << "a@x;;b@y" << "b@y" << -1;
    // A case-insensitive match on the first of two equal entries returns 1.
    QTest::newRow("first of two equal") << "a@x;A@X" << "a@x" << 1;
}

void TestEMailRules::findRecipient()
{
    QFETCH(QString, to);
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(RecipientRules::findRecipient(RecipientRules::cutRecipients(to), text), number);
}

void TestEMailRules::listHoldsAddress_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<bool>("holds");
    QTest::newRow("same case") << QStringList{"A@X"} << "A@X" << true;
    QTest::newRow("other case") << QStringList{"ann@x.org"} << "ANN@X.ORG" << true;
    QTest::newRow("missing") << QStringList{"ann@x.org"} << "BOB@X.ORG" << false;
    // An empty text counts as held even by an empty list.
    QTest::newRow("empty text") << QStringList{} << "" << true;
    QTest::newRow("empty list") << QStringList{} << "A@X" << false;
}

void TestEMailRules::listHoldsAddress()
{
    QFETCH(QStringList, list);
    QFETCH(QString, upper);
    QFETCH(bool, holds);
    QCOMPARE(RecipientRules::listHoldsAddress(list, upper), holds);
}

void TestEMailRules::addAll_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("result");
    // A blank To is replaced by the list joined with ';'.
    QTest::newRow("blank To") << "" << QStringList{"a@x", "b@y"} << "a@x;b@y";
    QTest::newRow("blanks only To") << "  " << QStringList{"a@x"} << "a@x";
    // Entries already named in To, in any letter case, are skipped, and To keeps its own spelling.
    QTest::newRow("named already, other case") << "A@X" << QStringList{"a@x", "b@y"} << "A@X;b@y";
    QTest::newRow("nothing new") << "a@x;b@y" << QStringList{"b@y", "a@x"} << "a@x;b@y";
    // Duplicates within the list are added once, as the first one is spelt.
    QTest::newRow("duplicates in list") << "" << QStringList{"a@x", "A@x"} << "a@x";
    // Blank list entries add nothing.
    QTest::newRow("blank entry skipped") << "a@x" << QStringList{"  ", "b@y"} << "a@x;b@y";
}

void TestEMailRules::addAll()
{
    QFETCH(QString, to);
    QFETCH(QStringList, list);
    QFETCH(QString, result);
    QCOMPARE(RecipientRules::addAllRecipients(to, list), result);
}

void TestEMailRules::appendRecipient_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("result");
    QTest::newRow("empty") << "" << "a@x" << "a@x";
    // A To of blanks only counts as empty and is replaced outright.
    QTest::newRow("blank") << "   " << "a@x" << "a@x";
    QTest::newRow("one there") << "a@x" << "b@y" << "a@x;b@y";
    // A non-blank To is kept as typed, trailing blank included, and joined with ';'.
    QTest::newRow("kept as typed") << "a@x " << "b@y" << "a@x ;b@y";
}

void TestEMailRules::appendRecipient()
{
    QFETCH(QString, to);
    QFETCH(QString, address);
    QFETCH(QString, result);
    QCOMPARE(RecipientRules::appendRecipient(to, address), result);
}

void TestEMailRules::messageItemText()
{
    QCOMPARE(RecipientRules::messageItemText(QStringLiteral("Ann Lee"), QStringLiteral("Photos")),
             QStringLiteral("Ann Lee | Photos"));
    // The " | " separator is written even when both parts are empty.
    QCOMPARE(RecipientRules::messageItemText(QString(), QString()), QStringLiteral(" | "));
}

void TestEMailRules::zipNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("archive");
    QTest::newRow("first attachment") << "first" << "/home/ann/Pics/a.jpg" << "/home/ann/Pics/a.Zip";
    // The first attachment's path is cut at its first dot anywhere, even in a folder name, and
    // then ".Zip" is added; so "/data.old/notes.txt" gives "/data.Zip".
    QTest::newRow("cut at the first dot of the path") << "first" << "/data.old/notes.txt" << "/data.Zip";
    QTest::newRow("two dots in the name") << "first" << "/p/a.tar.gz" << "/p/a.Zip";
    // A path with no dot simply gets ".Zip" added.
    QTest::newRow("no dot at all") << "first" << "/p/README" << "/p/README.Zip";
    QTest::newRow("dialog .zip kept") << "dialog" << "/out/pack.zip" << "/out/pack.zip";
    // A name from the dialog that already ends in .zip, in any letter case, is kept as it is.
    QTest::newRow("dialog .ZIP kept") << "dialog" << "/out/pack.ZIP" << "/out/pack.ZIP";
    QTest::newRow("dialog no extension") << "dialog" << "/out/pack" << "/out/pack.Zip";
    // Any other extension stays in place and ".Zip" is added after it.
    QTest::newRow("dialog other extension") << "dialog" << "/out/pack.tar" << "/out/pack.tar.Zip";
    // Only the file name counts, so a folder ending in ".zip" does not stop ".Zip" being added.
    QTest::newRow("dialog dotted folder") << "dialog" << "/out.zip/pack" << "/out.zip/pack.Zip";
}

void TestEMailRules::zipNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QString, archive);
    // The kind column picks which of the two naming rules a row checks.
    if (kind == QStringLiteral("first"))
        QCOMPARE(ZipNaming::archiveForFirstAttachment(path), archive);
    else
        QCOMPARE(ZipNaming::archiveFromDialog(path), archive);
}

void TestEMailRules::bareNames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("bare");
    QTest::newRow("plain") << "a.jpg" << "a.jpg";
    QTest::newRow("folder") << "photos/2020/a.jpg" << "a.jpg";
    // Both '/' and '\' end a folder, so only the text after the last one is kept.
    QTest::newRow("backslashes") << "C:\\Temp\\a.jpg" << "a.jpg";
    QTest::newRow("mixed") << "x/y\\z.txt" << "z.txt";
    // An entry that ends in a separator is a folder and has no bare name.
    QTest::newRow("folder entry") << "photos/" << "";
}

void TestEMailRules::bareNames()
{
    QFETCH(QString, entry);
    QFETCH(QString, bare);
    QCOMPARE(ZipNaming::bareName(entry), bare);
}

void TestEMailRules::messageFolders_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "1702.M1P2.host" << "1702.M1P2.host";
    // The slashes become '_', and the key, which starts with a dot, also gets an 'm' in front.
    QTest::newRow("path parts") << "../../etc" << "m.._.._etc";
    QTest::newRow("slashes and colons") << "/a:b\\c" << "_a_b_c";
    // An empty key becomes "m".
    QTest::newRow("empty") << "" << "m";
    // Each non-ASCII character becomes one '_', so the two in the middle give two underscores.
    QTest::newRow("non-ASCII") << QString::fromUtf8("Grüße") << "Gr__e";
}

void TestEMailRules::messageFolders()
{
    QFETCH(QString, key);
    QFETCH(QString, folder);
    QCOMPARE(ZipNaming::folderForMessage(key), folder);
    // Runs with every row: a 200-character key is cut to 80 characters.
    QCOMPARE(ZipNaming::folderForMessage(QString(200, QLatin1Char('x'))).size(), 80);
}

void TestEMailRules::logLines()
{
    const QDateTime when(QDate(2026, 3, 4), QTime(9, 5, 7));
    // The stamp is built with the program's own date and time formats, so the expected text
    // follows whatever format they produce.
    const QString stamp = shortDateText(when.date()) + QLatin1Char(' ') + longTimeText(when.time());
    QCOMPARE(EMailLog::line(QStringLiteral("/p/a.jpg"), QStringLiteral("ann@x.org"), when),
             QStringLiteral("/p/a.jpg - ann@x.org - ") + stamp);

    // Two files to three recipients: file by file, recipients in order.
    const QStringList lines = EMailLog::linesForSending({QStringLiteral("/p/a.jpg"), QStringLiteral("/p/b.jpg")},
                                                        {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}, when);
    // The lines are grouped file by file, with recipients in their given order inside each file,
    // so 2 files and 3 recipients give 6 lines.
    const QStringList expected = {
        "/p/a.jpg - r1 - " + stamp, "/p/a.jpg - r2 - " + stamp, "/p/a.jpg - r3 - " + stamp,
        "/p/b.jpg - r1 - " + stamp, "/p/b.jpg - r2 - " + stamp, "/p/b.jpg - r3 - " + stamp,
    };
    QCOMPARE(lines, expected);
    // An empty list of files or of recipients gives no lines.
    QVERIFY(EMailLog::linesForSending({}, {QStringLiteral("r1")}, when).isEmpty());
    QVERIFY(EMailLog::linesForSending({QStringLiteral("/p/a.jpg")}, {}, when).isEmpty());
}

void TestEMailRules::logFileRoundTrip()
{
    TempDataDir dir;
    const QString path = dir.file(EMailLog::fileName());
    const QStringList lines = {QStringLiteral("/p/a b.jpg - a@x - 1/2/26 9:00:00 AM"), QString(),
                               QString::fromUtf8("/p/Grüße.jpg - b@y - x")};
    QVERIFY(TextLines::write(path, lines));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every line, the last included, ends in CRLF, and the empty middle line is kept as a bare
    // CRLF.
    QCOMPARE(file.readAll(), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    file.close();

    QStringList back;
    // The text reads back as UTF-8, so "Grüße" comes back unchanged.
    QVERIFY(TextLines::read(path, &back));
    QCOMPARE(back, lines);

    // Written whole: a shorter list leaves no old lines behind.
    QVERIFY(TextLines::write(path, {QStringLiteral("one")}));
    QVERIFY(TextLines::read(path, &back));
    QCOMPARE(back, QStringList{QStringLiteral("one")});

    // Lines ended by LF alone (edited by hand) read the same.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwrites the file outside TextLines to check that plain LF endings read the same as CRLF.
    file.write("x\ny\n");
    file.close();
    QVERIFY(TextLines::read(path, &back));
    QCOMPARE(back, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));

    // An empty list writes an empty file that reads as no lines.
    QVERIFY(TextLines::write(path, {}));
    QVERIFY(TextLines::read(path, &back));
    QVERIFY(back.isEmpty());
}

void TestEMailRules::quickAddressSplit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("backName");
    QTest::addColumn<QString>("backAddress");
    QTest::newRow("plain") << "Ann Lee" << "ann@x.org" << "Ann Lee | ann@x.org" << "Ann Lee" << "ann@x.org";
    // The line is name, " | ", address, with nothing trimmed; split takes exactly one blank off
    // each side of the bar, so the surrounding blanks come back.
    QTest::newRow("blanks kept") << " Ann " << " ann@x " << " Ann  |  ann@x " << " Ann " << " ann@x ";
    QTest::newRow("empty both") << "" << "" << " | " << "" << "";
    // Splitting happens at the first bar, so a bar inside the address stays in the address.
    QTest::newRow("bar in address") << "Ann" << "a|b" << "Ann | a|b" << "Ann" << "a|b";
}

void TestEMailRules::quickAddressSplit()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, line);
    QFETCH(QString, backName);
    QFETCH(QString, backAddress);
    QCOMPARE(QuickAddresses::line(name, address), line);
    const QuickAddresses::Parts parts = QuickAddresses::split(line);
    QCOMPARE(parts.name, backName);
    QCOMPARE(parts.address, backAddress);
    // addressOf returns the split address trimmed.
    QCOMPARE(QuickAddresses::addressOf(line), backAddress.trimmed());

    // A line edited by hand without a bar: no name, all but the first character.
    const QuickAddresses::Parts bare = QuickAddresses::split(QStringLiteral("xann@x.org"));
    QCOMPARE(bare.name, QString());
    QCOMPARE(bare.address, QStringLiteral("ann@x.org"));
}

void TestEMailRules::quickAddressDuplicates()
{
    const QStringList lines = {QStringLiteral("Ann | ann@x.org"), QStringLiteral("Bob | bob@y.org")};
    QVERIFY(QuickAddresses::holdsLine(lines, QStringLiteral("ANN | ANN@X.ORG")));
    QVERIFY(!QuickAddresses::holdsLine(lines, QStringLiteral("ANN | BOB@Y.ORG")));
    // Lines are compared ignoring letter case but not blanks, so one extra space makes a different
    // line.
    QVERIFY(!QuickAddresses::holdsLine(lines, QStringLiteral("ANN  | ANN@X.ORG")));
    QVERIFY(!QuickAddresses::holdsLine({}, QStringLiteral(" | ")));
}

void TestEMailRules::missingFileReadsAsFailure()
{
    TempDataDir dir;
    QStringList lines{QStringLiteral("kept")};
    QString error;
    // A missing file fails with an error text and leaves the caller's list as it was.
    QVERIFY(!TextLines::read(dir.file(QStringLiteral("MailAddr.MLS")), &lines, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(lines, QStringList{QStringLiteral("kept")});
    // A file spelt in other letter case is found.
    QVERIFY(TextLines::write(dir.file(QStringLiteral("mailaddr.mls")), {QStringLiteral("A | a")}));
    QVERIFY(TextLines::read(dir.file(QStringLiteral("MailAddr.MLS")), &lines));
    QCOMPARE(lines, QStringList{QStringLiteral("A | a")});
}

// Runs with a core application and no widgets; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestEMailRules)
#include "test_email_rules.moc"
