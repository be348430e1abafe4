/*
 * Tests the routines that read and write the colour and option settings files, the default
 * setters, and the case-insensitive lookup of file names. Each test writes exact bytes into a
 * TempDataDir and starts a TGlobals from withDefaults(). It then runs one read or write function
 * and compares either the raw bytes on disk or a snapshot of the fields. colorsOf() and
 * optionFields() flatten the state, so a failed comparison names the colour index or field that
 * differs. Data-driven tests pair a slot named X_data, which adds rows, with slot X, which fetches
 * the columns in the order they were declared.
 */
#include "TempDir.h"
#include "app/FilePaths.h"
#include "app/TGlobals.h"
#include "mainwin/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <array>

namespace {

// Returns true only when the open succeeds and every byte is written. Truncate makes shorter
// content fully replace an older, longer file, and the tests rely on exact file contents.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Every line, the last included, gets CR LF after its UTF-8 bytes; {"a", "b"} gives "a\r\nb\r\n".
// Writers are compared against this, so they are expected to end every line with CR LF.
QByteArray crlfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Both default setters are applied, so every read test starts from one known state and can
// snapshot it before the read.
TGlobals withDefaults()
{
    TGlobals g;
    SetDefaultColors(g);
    SetDefaultOptions(g);
    return g;
}

// Index i of the list is the colour at index i, which the colour tests treat as line i + 1 of the
// colour file.
QList<quint32> colorsOf(const TGlobals& g)
{
    QList<quint32> colors;
    for (int i = 0; i < TGlobals::ColorCount; ++i)
        colors << g.color(i);
    return colors;
}

// Every field the two files touch, by name, so a comparison names the field
// that differs.
QStringList optionFields(const TGlobals& g, const StoredGeometry& s)
{
    QStringList out;
    out << "CurrentAddressBook=" + g.CurrentAddressBook << "StartupSchedule=" + g.StartupSchedule
        << "CurrentNote=" + g.CurrentNote << "MainPicturePath=" + g.MainPicturePath
        << QString("Stored=%1,%2,%3,%4").arg(s.StoredLeft).arg(s.StoredTop).arg(s.StoredHeight).arg(s.StoredWidth)
        << QString("Help=%1,%2,%3,%4").arg(g.HelpLeft).arg(g.HelpTop).arg(g.HelpHeight).arg(g.HelpWidth)
        << "FromEMailAddress=" + g.FromEMailAddress;
    // Numbered from 1 so the entry names match the fields AutoToEMail1 to AutoToEMail10.
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
        out << QString("AutoToEMail%1=").arg(i + 1) + g.autoToEMail(i);
    // ShowHtmlSource has its own entry even though the option file has no line for it, so any read
    // that changes it shows in the comparison.
    out << QString("Flags bold=%1 grid=%2 max=%3 tips=%4")
               .arg(g.UseBoldType)
               .arg(g.UseGridLines)
               .arg(g.ShowWindowsMaximized)
               .arg(g.ShowTipsAtStart)
        << QString("ShowHtmlSource=%1").arg(g.ShowHtmlSource);
    return out;
}

// A complete option file whose every value differs from the defaults.
QStringList fullOptionLines()
{
    QStringList lines{"Family", "Work", "Groceries", "/home/ann/pics/main.jpg", "-12", "34", "560", "780",
                      "11",     "22",   "333",       "444",  "ann@example.org"};
    for (int i = 1; i <= 10; ++i)
        lines << QString("to%1@example.org").arg(i);
    // Flags in the order bold, grid lines, maximized, tips. Maximized is FALSE because
    // SetDefaultOptions sets it true, so a read that skips the line would show.
    lines << "TRUE" << "TRUE" << "FALSE" << "TRUE";
    return lines;
}

// The state after reading fullOptionLines() over the defaults.
void applyFullOptions(TGlobals& g, StoredGeometry& s)
{
    // Mirrors fullOptionLines() field by field. ShowHtmlSource is not set, so the tests expect a
    // read to leave it as it was.
    g.CurrentAddressBook = "Family";
    g.StartupSchedule = "Work";
    g.CurrentNote = "Groceries";
    g.MainPicturePath = "/home/ann/pics/main.jpg";
    s = StoredGeometry{-12, 34, 560, 780};
    g.HelpLeft = 11;
    g.HelpTop = 22;
    g.HelpHeight = 333;
    g.HelpWidth = 444;
    g.FromEMailAddress = "ann@example.org";
    for (int i = 0; i < 10; ++i)
        g.autoToEMail(i) = QString("to%1@example.org").arg(i + 1);
    g.UseBoldType = true;
    g.UseGridLines = true;
    g.ShowWindowsMaximized = false;
    g.ShowTipsAtStart = true;
}

} // namespace

// Each private slot is one test run by QTEST_GUILESS_MAIN. A slot with the suffix _data supplies
// the rows for the slot of the same name without the suffix.
class TestSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    // --- defaults -----------------------------------------------------------

    void defaultColorsByField()
    {
        // A fresh TGlobals with only the colour defaults applied, so no option setter can affect
        // these values.
        TGlobals g;
        SetDefaultColors(g);
        // By field name, so a default in the wrong line of the table shows.
        QCOMPARE(g.MainStartColor, 0xFF000003u);
        QCOMPARE(g.MainEndColor, 0xFF000002u);
        QCOMPARE(g.MainTextColor, 0xFF000008u);
        QCOMPARE(g.ToolbarStartColor, 0xFF000016u);
        QCOMPARE(g.ToolbarEndColor, 0x00C0C0C0u);
        QCOMPARE(g.ToolbarTextColor, 0xFF000008u);
        QCOMPARE(g.EntryColor, 0x00FFFFFFu);
        QCOMPARE(g.EntryTextColor, 0x00000000u);
        QCOMPARE(g.DisplayColor, 0x00FFFFFFu);
        QCOMPARE(g.DisplayTextColor, 0x00000000u);
        QCOMPARE(g.ListColor, 0x00C0C0C0u);
        QCOMPARE(g.ListTextColor, 0x00000000u);
        QCOMPARE(g.SelectionStartColor, 0xFF000005u);
        QCOMPARE(g.SelectionEndColor, 0x00808080u);
        QCOMPARE(g.SelectionTextColor, 0xFF000008u);
        QCOMPARE(g.TipsStartColor, 0x00008080u);
        QCOMPARE(g.TipsEndColor, 0x00808080u);
        QCOMPARE(g.TipsTextColor, 0x00800000u);
        QCOMPARE(g.ButtonStartColor, 0x00808080u);
        QCOMPARE(g.ButtonEndColor, 0x00FFFFFFu);
        QCOMPARE(g.ButtonTextColor, 0x00800000u);
    }

    void defaultOptionsLeaveTipsAndNamesAlone()
    {
        TGlobals g;
        g.ShowTipsAtStart = true;
        g.CurrentAddressBook = "Family";
        g.UseBoldType = g.UseGridLines = g.ShowHtmlSource = true;
        g.FromEMailAddress = "me@example.org";
        // Both the first and the tenth address are set, so a clearing loop that misses either end
        // would fail the loop below.
        g.AutoToEMail1 = "a@example.org";
        g.AutoToEMail10 = "j@example.org";
        SetDefaultOptions(g);

        // The expectations: SetDefaultOptions keeps the tips flag and the address book, turns
        // bold, grid lines and HTML source off, and turns maximized on. It also sets the help
        // geometry to 1500, 100, 1400, 1000 and empties every address.
        QVERIFY(g.ShowTipsAtStart);
        QCOMPARE(g.CurrentAddressBook, QString("Family"));
        QVERIFY(!g.UseBoldType);
        QVERIFY(!g.UseGridLines);
        QVERIFY(!g.ShowHtmlSource);
        QVERIFY(g.ShowWindowsMaximized);
        QCOMPARE(g.HelpLeft, 1500);
        QCOMPARE(g.HelpTop, 100);
        QCOMPARE(g.HelpHeight, 1400);
        QCOMPARE(g.HelpWidth, 1000);
        QVERIFY(g.FromEMailAddress.isEmpty());
        for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
            QVERIFY2(g.autoToEMail(i).isEmpty(), qPrintable(QString::number(i + 1)));
    }

    // --- the colour file ----------------------------------------------------

    // One number in the first line, "7" in the second, nothing after: a
    // well-formed first number is stored, the second line is read, and the 19
    // missing ones become 0; a malformed one stops the read before anything
    // changes.
    void colorNumberSyntax_data()
    {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<quint32>("value");

        QTest::newRow("zero") << QByteArray("0") << true << 0u;
        // A negative decimal is stored as its two's-complement bits: 0x01000000 is 16777216, and
        // 16777216 - 3 = 16777213, so -16777213 becomes 0xFF000003.
        QTest::newRow("system colour in decimal") << QByteArray("-16777213") << true << 0xFF000003u;
        QTest::newRow("plus sign") << QByteArray("+42") << true << 42u;
        QTest::newRow("leading zeros") << QByteArray("007") << true << 7u;
        // The accepted decimal range is that of a signed 32-bit integer; the rows "too large" and
        // "too small" show that one step past either end is rejected.
        QTest::newRow("largest") << QByteArray("2147483647") << true << 0x7FFFFFFFu;
        QTest::newRow("smallest") << QByteArray("-2147483648") << true << 0x80000000u;
        // A "$" prefix means hex with digits of either case, up to 32 significant bits. Leading
        // zeros do not count toward the width, so "$00000000FF" passes while "$100000000" fails.
        QTest::newRow("hex upper") << QByteArray("$FF") << true << 0xFFu;
        QTest::newRow("hex lower") << QByteArray("$c0c0c0") << true << 0x00C0C0C0u;
        QTest::newRow("hex system colour") << QByteArray("$FF000003") << true << 0xFF000003u;
        QTest::newRow("hex all ones") << QByteArray("$FFFFFFFF") << true << 0xFFFFFFFFu;
        QTest::newRow("hex leading zeros") << QByteArray("$00000000FF") << true << 0xFFu;
        // The sign applies after the hex value is read, so -$1 gives -1, which is stored as
        // 0xFFFFFFFF.
        QTest::newRow("minus hex negates") << QByteArray("-$1") << true << 0xFFFFFFFFu;
        QTest::newRow("plus hex") << QByteArray("+$10") << true << 0x10u;
        // Blanks and tabs before the number are skipped. Text after it is allowed once a blank or
        // tab separates it, but letters directly after the digits fail the line, as in "12abc".
        QTest::newRow("blanks and tabs before") << QByteArray(" \t  \t123") << true << 123u;
        QTest::newRow("text after it") << QByteArray("255 red, mostly") << true << 255u;
        QTest::newRow("tab after it") << QByteArray("255\tred") << true << 255u;
        QTest::newRow("blank after it") << QByteArray("255 ") << true << 255u;

        QTest::newRow("letters run on") << QByteArray("12abc") << false << 0u;
        QTest::newRow("word") << QByteArray("red") << false << 0u;
        QTest::newRow("decimal point") << QByteArray("1.5") << false << 0u;
        QTest::newRow("too large") << QByteArray("2147483648") << false << 0u;
        QTest::newRow("too small") << QByteArray("-2147483649") << false << 0u;
        QTest::newRow("far too large") << QByteArray("99999999999999999999999") << false << 0u;
        QTest::newRow("sign alone") << QByteArray("-") << false << 0u;
        QTest::newRow("two signs") << QByteArray("--1") << false << 0u;
        QTest::newRow("dollar alone") << QByteArray("$") << false << 0u;
        QTest::newRow("sign after dollar") << QByteArray("$-1") << false << 0u;
        QTest::newRow("hex too wide") << QByteArray("$100000000") << false << 0u;
        QTest::newRow("not a hex digit") << QByteArray("$FG") << false << 0u;
        // Expected to fail like the other rows where letters follow the digits directly: the "x"
        // runs on from the "0".
        QTest::newRow("C hex prefix") << QByteArray("0x1F") << false << 0u;
        QTest::newRow("Arabic-Indic digits") << QByteArray("\xd9\xa1\xd9\xa2") << false << 0u;
    }

    void colorNumberSyntax()
    {
        QFETCH(QByteArray, firstLine);
        QFETCH(bool, wellFormed);
        QFETCH(quint32, value);

        TempDataDir dir;
        QVERIFY(writeBytes(dir.file("Colors.Ini"), firstLine + "\r\n7\r\n"));
        TGlobals g = withDefaults();
        const QList<quint32> before = colorsOf(g);

        QCOMPARE(ReadColorFile(g, dir.file("Colors.Ini")), wellFormed);

        QList<quint32> expected = before;
        if (wellFormed) {
            expected.fill(0);
            expected[0] = value;
            expected[1] = 7;
        }
        QCOMPARE(colorsOf(g), expected);
    }

    void colorFileShapes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("linesFromFile");  // colours 1..n take 100+i from the file
        QTest::addColumn<int>("zeroedUpTo");     // colours n+1..this become 0
        QTest::addColumn<bool>("complete");      // the result of the read

        // Makes lines "101", "102", … up to 100 + count, so colour index i expects 101 + i
        // whenever its line exists.
        auto numbered = [](int count, const char* eol) {
            QByteArray bytes;
            for (int i = 1; i <= count; ++i)
                bytes += QByteArray::number(100 + i) + eol;
            return bytes;
        };
        QTest::newRow("all 21, CR LF") << numbered(21, "\r\n") << 21 << 21 << true;
        QTest::newRow("all 21, LF only") << numbered(21, "\n") << 21 << 21 << true;
        // chopped(2) drops the last CR LF, so the end of the file alone ends the last number.
        QTest::newRow("last line without line end") << numbered(21, "\r\n").chopped(2) << 21 << 21 << true;
        QTest::newRow("only 6 lines") << numbered(6, "\r\n") << 6 << 21 << true;
        QTest::newRow("empty file") << QByteArray() << 0 << 21 << true;
        // A bad line later in the file keeps the colours already read: indices 0 and 1 hold 101
        // and 102, and the rest keep their defaults. A bad first line, by contrast, changes
        // nothing.
        QTest::newRow("line 3 not a number") << numbered(2, "\r\n") + "blue\r\n104\r\n105\r\n"
                                             << 2 << 2 << false;
        QTest::newRow("line 3 runs into letters") << numbered(2, "\r\n") + "103x\r\n" << 2 << 2 << false;
        // Only the first 21 numbers are read, so junk after them does not make the read fail.
        QTest::newRow("extra lines ignored") << numbered(21, "\r\n") + "junk\r\nmore junk\r\n" << 21 << 21 << true;
        // Numbers skip line ends before them, so blank lines do not count.
        QTest::newRow("blank lines between") << QByteArray("\r\n101\r\n\r\n\n  102\r\n") << 2 << 21 << true;
        // A UTF-8 byte-order mark before the first number is skipped.
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf") + numbered(3, "\r\n") << 3 << 21 << true;
    }

    void colorFileShapes()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, linesFromFile);
        QFETCH(int, zeroedUpTo);
        QFETCH(bool, complete);

        TempDataDir dir;
        QVERIFY(writeBytes(dir.file("Colors.Ini"), content));
        TGlobals g = withDefaults();
        QList<quint32> expected = colorsOf(g);
        // Example for "only 6 lines": indices 0 to 5 expect 101 to 106, indices 6 to 20 expect 0,
        // and indices at or past zeroedUpTo keep their default.
        for (int i = 0; i < zeroedUpTo; ++i)
            expected[i] = i < linesFromFile ? quint32(101 + i) : 0u;

        QCOMPARE(ReadColorFile(g, dir.file("Colors.Ini")), complete);
        QCOMPARE(colorsOf(g), expected);
    }

    void missingColorFileChangesNothing()
    {
        TempDataDir dir;
        TGlobals g = withDefaults();
        const QList<quint32> before = colorsOf(g);
        // A missing colour file returns false and touches no colour. The option file differs: a
        // missing one still empties the address book.
        QVERIFY(!ReadColorFile(g, dir.file("Colors.Ini")));
        QCOMPARE(colorsOf(g), before);
    }

    void colorFileWrittenInLineOrder()
    {
        TempDataDir dir;
        TGlobals g = withDefaults();
        g.ListColor = 0x00123456;  // line 7
        g.EntryColor = 0x00ABCDEF; // line 9
        QVERIFY(WriteColorFile(g, dir.file("Colors.Ini")));

        QStringList lines{"-16777213", "-16777214", "-16777208", "-16777194", "12632256", "-16777208",
                          "1193046",   "0",         "11259375",  "0",         "16777215", "0",
                          "-16777211", "8421504",   "-16777208", "32896",     "8421504",  "8388608",
                          "8421504",   "16777215",  "8388608"};
        QCOMPARE(readBytes(dir.file("Colors.Ini")), crlfLines(lines));
    }

    void colorFileRoundTrip()
    {
        TempDataDir dir;
        TGlobals written;
        // The samples cover a high-byte pattern, zero, and both signed 32-bit extremes. The other
        // colours get distinct multiples of 0x00010203, for example index 5 gets 0x00050A0F, so
        // swapped lines show.
        const std::array<quint32, 4> samples{0xFF000003u, 0x00000000u, 0x80000000u, 0x7FFFFFFFu};
        for (int i = 0; i < TGlobals::ColorCount; ++i)
            written.color(i) = i < 4 ? samples[i] : 0x00010203u * quint32(i);
        QVERIFY(WriteColorFile(written, dir.file("Colors.Ini")));

        // Read over the defaults, so a line that was not read would leave a default and fail the
        // comparison.
        TGlobals read = withDefaults();
        QVERIFY(ReadColorFile(read, dir.file("Colors.Ini")));
        QCOMPARE(colorsOf(read), colorsOf(written));
    }

    // --- the option file ----------------------------------------------------

    void optionFlagText_data()
    {
        // line26 replaces lines[25], the maximized flag, in an otherwise complete file.
        QTest::addColumn<QString>("line26");
        QTest::addColumn<bool>("maximized");

        // Only the exact word "true" in any letter case counts as true. Blanks are not trimmed,
        // and every other text means false without failing the read.
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("tRuE") << "tRuE" << true;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing blank") << "TRUE " << false;
        QTest::newRow("leading blank") << " TRUE" << false;
        QTest::newRow("TRUEST") << "TRUEST" << false;
    }

    void optionFlagText()
    {
        QFETCH(QString, line26);
        QFETCH(bool, maximized);

        TempDataDir dir;
        QStringList lines = fullOptionLines();
        lines[25] = line26;
        QVERIFY(writeBytes(dir.file("Options.INI"), crlfLines(lines)));

        TGlobals g = withDefaults();
        // Starts opposite to the expected value, so a read that leaves the flag alone cannot pass.
        g.ShowWindowsMaximized = !maximized;
        StoredGeometry s;
        QVERIFY(ReadOptionFile(g, dir.file("Options.INI"), s));
        QCOMPARE(g.ShowWindowsMaximized, maximized);
        // The neighbouring flags come from their own lines.
        QVERIFY(g.UseGridLines);
        QVERIFY(g.ShowTipsAtStart);
    }

    void optionFileShapes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("complete");

        // expect() builds the awaited field list from the defaults, with the address book set to
        // "before" as optionFileShapes() does, and then applies the row's own changes.
        const StoredGeometry start{}; // the main window's values before the read
        auto expect = [&](void (*change)(TGlobals&, StoredGeometry&)) {
            TGlobals g = withDefaults();
            g.CurrentAddressBook = "before";
            StoredGeometry s = start;
            change(g, s);
            return optionFields(g, s);
        };
        QStringList full = fullOptionLines();

        QTest::newRow("complete, CR LF") << crlfLines(full) << expect(applyFullOptions) << true;
        QTest::newRow("complete, LF only") << crlfLines(full).replace("\r\n", "\n") << expect(applyFullOptions)
                                           << true;
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf") + crlfLines(full) << expect(applyFullOptions)
                                         << true;

        QStringList line5Bad = full;
        line5Bad[4] = "left";
        QTest::newRow("line 5 not a number") << crlfLines(line5Bad) << expect([](TGlobals& g, StoredGeometry&) {
            g.CurrentAddressBook = "Family";
            g.StartupSchedule = "Work";
            g.CurrentNote = "Groceries";
            g.MainPicturePath = "/home/ann/pics/main.jpg";
        }) << false;

        QStringList line7Bad = full;
        line7Bad[6] = "560px";
        // Left and top are stored, and then "560px" is rejected for its letters right after the
        // digits, so height and width keep their starting values.
        QTest::newRow("line 7 runs into letters") << crlfLines(line7Bad) << expect([](TGlobals& g, StoredGeometry& s) {
            g.CurrentAddressBook = "Family";
            g.StartupSchedule = "Work";
            g.CurrentNote = "Groceries";
            g.MainPicturePath = "/home/ann/pics/main.jpg";
            s.StoredLeft = -12;
            s.StoredTop = 34;
        }) << false;

        QStringList line12Bad = full;
        line12Bad[11] = "wide";
        QTest::newRow("line 12 not a number") << crlfLines(line12Bad) << expect([](TGlobals& g, StoredGeometry& s) {
            applyFullOptions(g, s);
            g.HelpWidth = 1000;
            g.FromEMailAddress.clear();
            for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
                g.autoToEMail(i).clear();
            g.UseBoldType = g.UseGridLines = g.ShowTipsAtStart = false;
            g.ShowWindowsMaximized = true;
        }) << false;

        // Numbers missing at the end of the file read as 0, texts as empty,
        // and flags with no line are false.
        QTest::newRow("only the four names") << crlfLines(full.mid(0, 4)) << expect([](TGlobals& g, StoredGeometry&) {
            // The help geometry becomes 0 and maximized becomes false even though the file never
            // reached those lines.
            g.CurrentAddressBook = "Family";
            g.StartupSchedule = "Work";
            g.CurrentNote = "Groceries";
            g.MainPicturePath = "/home/ann/pics/main.jpg";
            g.HelpLeft = g.HelpTop = g.HelpHeight = g.HelpWidth = 0;
            g.ShowWindowsMaximized = false;
        }) << true;

        // An empty file still counts as complete, and even the address book ends up empty rather
        // than "before".
        QTest::newRow("empty file") << QByteArray() << expect([](TGlobals& g, StoredGeometry&) {
            g.CurrentAddressBook.clear();
            g.HelpLeft = g.HelpTop = g.HelpHeight = g.HelpWidth = 0;
            g.ShowWindowsMaximized = false;
        }) << true;

        QStringList untrimmed = full;
        untrimmed[0] = "  Müller & Söhne  ";
        untrimmed[3] = "\t/pics/straße.png ";
        untrimmed[8] = "  \t-5   left edge";
        QTest::newRow("texts untrimmed, numbers with blanks and notes")
            << crlfLines(untrimmed) << expect([](TGlobals& g, StoredGeometry& s) {
                   applyFullOptions(g, s);
                   g.CurrentAddressBook = "  Müller & Söhne  ";
                   g.MainPicturePath = "\t/pics/straße.png ";
                   g.HelpLeft = -5;
               }) << true;
    }

    void optionFileShapes()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        QFETCH(bool, complete);

        TempDataDir dir;
        QVERIFY(writeBytes(dir.file("Options.INI"), content));
        TGlobals g = withDefaults();
        // Set to "before" to match expect(), so a read that empties the address book without
        // storing a name shows.
        g.CurrentAddressBook = "before";
        StoredGeometry s;
        QCOMPARE(ReadOptionFile(g, dir.file("Options.INI"), s), complete);
        QCOMPARE(optionFields(g, s), expected);
    }

    // A missing option file returns false and empties only the address book. The stored geometry
    // passed in keeps 10, 20, 30, 40.
    void missingOptionFileOnlyEmptiesTheAddressBook()
    {
        TempDataDir dir;
        TGlobals g = withDefaults();
        g.CurrentAddressBook = "Family";
        g.StartupSchedule = "Work";
        g.ShowTipsAtStart = true;
        StoredGeometry s{10, 20, 30, 40};
        QStringList expected = optionFields(g, s);
        // Entry 0 is the address book because optionFields() lists it first.
        expected[0] = "CurrentAddressBook=";

        QVERIFY(!ReadOptionFile(g, dir.file("Options.INI"), s));
        QCOMPARE(optionFields(g, s), expected);
    }

    void writtenOptionFileWithEmptyTexts()
    {
        TempDataDir dir;
        TGlobals g = withDefaults();
        QVERIFY(WriteOptionFile(g, dir.file("Options.INI"), StoredGeometry{}));

        // Four empty texts, zero stored geometry, the default help geometry, then 11 empty lines
        // for the from-address and the ten auto addresses, and flags written as upper-case TRUE or
        // FALSE.
        QStringList lines{"", "", "", "", "0", "0", "0", "0", "1500", "100", "1400", "1000"};
        for (int i = 0; i < 11; ++i)
            lines << "";
        lines << "FALSE" << "FALSE" << "TRUE" << "FALSE";
        // Checks the expectation itself: the writer is expected to produce exactly 27 lines.
        QCOMPARE(lines.size(), 27);
        QCOMPARE(readBytes(dir.file("Options.INI")), crlfLines(lines));
    }

    void optionFileRoundTrip_data()
    {
        QTest::addColumn<bool>("boldAndMaximized");

        // Two opposite flag patterns, so flags swapped between lines show.
        QTest::newRow("bold and maximized") << true;
        QTest::newRow("grid lines and tips") << false;
    }

    void optionFileRoundTrip()
    {
        QFETCH(bool, boldAndMaximized);

        TempDataDir dir;
        TGlobals written;
        // The geometry holds INT_MIN, written as -2147483647 - 1 because 2147483648 does not fit
        // in an int, along with INT_MAX and -1.
        StoredGeometry geometry{-2147483647 - 1, 2147483647, -1, 605};
        written.CurrentAddressBook = " Family ";
        written.StartupSchedule = "Work – Büro";
        written.CurrentNote = "日記";
        written.MainPicturePath = "/home/ann/My Pictures/main.jpg";
        written.HelpLeft = -30;
        written.HelpTop = 0;
        written.HelpHeight = 9;
        written.HelpWidth = 1234567;
        written.FromEMailAddress = "ann@example.org";
        for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
            written.autoToEMail(i) = QString("friend%1@example.org").arg(i + 1);
        // An empty address in the middle must still take its own line, so the addresses after it
        // do not shift.
        written.AutoToEMail4.clear();
        written.UseBoldType = boldAndMaximized;
        written.ShowWindowsMaximized = boldAndMaximized;
        written.UseGridLines = !boldAndMaximized;
        written.ShowTipsAtStart = !boldAndMaximized;
        QVERIFY(WriteOptionFile(written, dir.file("Options.INI"), geometry));

        TGlobals read = withDefaults();
        // The read starts with every flag opposite to the one written, so each flag has to come
        // from its own line.
        read.UseBoldType = read.ShowWindowsMaximized = !boldAndMaximized;
        read.UseGridLines = read.ShowTipsAtStart = boldAndMaximized;
        StoredGeometry readGeometry;
        QVERIFY(ReadOptionFile(read, dir.file("Options.INI"), readGeometry));
        QCOMPARE(optionFields(read, readGeometry), optionFields(written, geometry));
    }

    void lineBreakInTextKeepsTheLines()
    {
        TempDataDir dir;
        TGlobals g = withDefaults();
        g.CurrentNote = "two\r\nlines";
        g.AutoToEMail2 = "a\nb\rc";
        QVERIFY(WriteOptionFile(g, dir.file("Options.INI"), StoredGeometry{1, 2, 3, 4}));

        const QByteArray bytes = readBytes(dir.file("Options.INI"));
        // Exactly 27 CR LF pairs and no lone CR or LF, so the line breaks inside the texts were
        // replaced on writing and the file still has 27 lines.
        QCOMPARE(bytes.count("\r\n"), 27);
        QCOMPARE(bytes.count('\n'), 27);
        QCOMPARE(bytes.count('\r'), 27);

        TGlobals read = withDefaults();
        StoredGeometry s;
        QVERIFY(ReadOptionFile(read, dir.file("Options.INI"), s));
        QCOMPARE(read.CurrentNote, QString("two lines"));
        QCOMPARE(read.AutoToEMail2, QString("a b c"));
        QCOMPARE(s.StoredWidth, 4);
        QVERIFY(read.ShowWindowsMaximized);
    }

    void writeReplacesLongerFile()
    {
        TempDataDir dir;
        // 4000 bytes of old content, far longer than the colour file written over it.
        QVERIFY(writeBytes(dir.file("Colors.Ini"), QByteArray(4000, 'x')));
        TGlobals g = withDefaults();
        QVERIFY(WriteColorFile(g, dir.file("Colors.Ini")));
        const QByteArray bytes = readBytes(dir.file("Colors.Ini"));
        // Only the 21 new lines remain, so the write truncated the old content.
        QCOMPARE(bytes.count("\r\n"), 21);
        QVERIFY(!bytes.contains('x'));
    }

    // --- failures are silent ------------------------------------------------

    void writeFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only file") << "read-only file";
        QTest::newRow("folder in the way") << "folder";
        QTest::newRow("missing folder") << "missing folder";
    }

    void writeFailures()
    {
        QFETCH(QString, kind);

        TempDataDir dir;
        QString options = dir.file("Options.INI");
        QString colors = dir.file("Colors.Ini");
        const QByteArray old("old\r\n");
        if (kind == "read-only file") {
            QVERIFY(writeBytes(options, old));
            QVERIFY(writeBytes(colors, old));
            // Removing every write bit makes opening for writing fail for ordinary users.
            for (const QString& path : {options, colors})
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            QFile probe(options);
            // If the probe can still append to the file, as root can, this row cannot fail as
            // intended and is skipped.
            if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
                QSKIP("this user may write read-only files (root); the other rows still run");
        } else if (kind == "folder") {
            // A folder under the file's name makes opening it as a file fail.
            QVERIFY(QDir(dir.path()).mkdir("Options.INI"));
            QVERIFY(QDir(dir.path()).mkdir("Colors.Ini"));
        } else {
            // The parent folder does not exist, and the comparison at the end checks that the
            // writers do not create it.
            options = dir.file("gone/Options.INI");
            colors = dir.file("gone/Colors.Ini");
        }
        // Lists hidden entries too, so a leftover temporary file from a failed write would show.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        // Any warning, debug or critical message logged during the writes fails the test, so
        // failures must only show in the return values.
        QTest::failOnWarning(QRegularExpression(".*"));
        TGlobals g = withDefaults();
        g.CurrentAddressBook = "Family";
        QVERIFY(!WriteOptionFile(g, options, StoredGeometry{1, 2, 3, 4}));
        QVERIFY(!WriteColorFile(g, colors));

        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // A failed write leaves the old read-only contents in place.
        if (kind == "read-only file") {
            QCOMPARE(readBytes(options), old);
            QCOMPARE(readBytes(colors), old);
        }
    }

    void unreadableOptionFile()
    {
        // A folder where the file should be cannot be read: the address book is
        // still emptied and nothing else changes.
        TempDataDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Options.INI"));
        TGlobals g = withDefaults();
        g.CurrentAddressBook = "Family";
        StoredGeometry s{5, 6, 7, 8};
        QStringList expected = optionFields(g, s);
        // The address-book entry is the only one expected to change, and it becomes empty.
        expected[0] = "CurrentAddressBook=";

        QVERIFY(!ReadOptionFile(g, dir.file("Options.INI"), s));
        QCOMPARE(optionFields(g, s), expected);
    }

    // --- file names in any letter case --------------------------------------

    void filesFoundIgnoringCase()
    {
        TempDataDir dir;
        // The names on disk differ in case from the ones asked for below.
        QVERIFY(writeBytes(dir.file("options.ini"), crlfLines(fullOptionLines())));
        QVERIFY(writeBytes(dir.file("COLORS.INI"), "$FF\r\n"));

        TGlobals g = withDefaults();
        StoredGeometry s;
        QVERIFY(ReadOptionFile(g, dir.file("Options.INI"), s));
        QCOMPARE(g.CurrentAddressBook, QString("Family"));
        QCOMPARE(s.StoredWidth, 780);
        QVERIFY(ReadColorFile(g, dir.file("Colors.Ini")));
        QCOMPARE(g.MainStartColor, 0xFFu);

        // Writing replaces the file under the name it has on disk.
        g.CurrentAddressBook = "Work";
        QVERIFY(WriteOptionFile(g, dir.file("Options.INI"), s));
        QVERIFY(WriteColorFile(g, dir.file("Colors.Ini")));
        QStringList names = QDir(dir.path()).entryList(QDir::Files);
        names.sort();
        // No second file with the asked-for spelling appears.
        QCOMPARE(names, QStringList({"COLORS.INI", "options.ini"}));
        QVERIFY(readBytes(dir.file("options.ini")).startsWith("Work\r\n"));
        // The colour is written back as the decimal "255", not as hex.
        QVERIFY(readBytes(dir.file("COLORS.INI")).startsWith("255\r\n"));
    }

    void resolveFileName_data()
    {
        QTest::addColumn<QStringList>("onDisk"); // files, and folders ending in "/"
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");

        // Rules shown by the rows: an exact name wins. Otherwise the first case variant in
        // code-point order is used, so "OPTIONS.INI" beats "options.ini" because 'O' sorts before
        // 'o'. A name that is absent comes back as asked. Only a whole name equal in case counts,
        // and non-ASCII letters are folded as well.
        QTest::newRow("exact") << QStringList{"Options.INI"} << "Options.INI" << "Options.INI";
        QTest::newRow("lower case on disk") << QStringList{"options.ini"} << "Options.INI" << "options.ini";
        QTest::newRow("upper case on disk") << QStringList{"OPTIONS.INI"} << "Options.INI" << "OPTIONS.INI";
        QTest::newRow("exact wins over a case variant")
            << QStringList{"OPTIONS.INI", "Options.INI", "options.ini"} << "Options.INI" << "Options.INI";
        QTest::newRow("two variants: first in code-point order")
            << QStringList{"options.ini", "OPTIONS.INI"} << "Options.INI" << "OPTIONS.INI";
        QTest::newRow("not there") << QStringList{"Other.ini"} << "Options.INI" << "Options.INI";
        QTest::newRow("similar is not equal") << QStringList{"Options.INI.bak", "Options.IN"} << "Options.INI"
                                              << "Options.INI";
        QTest::newRow("non-ASCII letters") << QStringList{"ÜBERSICHT.TXT"} << "übersicht.txt" << "ÜBERSICHT.TXT";
        // Each path part is matched on its own. A folder found in another case is kept even when
        // the file inside it does not exist yet.
        QTest::newRow("a folder in any case") << QStringList{"help/", "help/index.htm"} << "Help/Index.Htm"
                                              << "help/index.htm";
        QTest::newRow("folder found, file not yet") << QStringList{"HELP/"} << "Help/Index.Htm" << "HELP/Index.Htm";
        QTest::newRow("folder not there") << QStringList{} << "Help/Index.Htm" << "Help/Index.Htm";
    }

    void resolveFileName()
    {
        QFETCH(QStringList, onDisk);
        QFETCH(QString, asked);
        QFETCH(QString, found);

        TempDataDir dir;
        for (const QString& entry : onDisk) {
            // A trailing slash marks a folder, which mkpath creates before any file inside it is
            // written.
            if (entry.endsWith('/'))
                QVERIFY(QDir(dir.path()).mkpath(entry));
            else
                QVERIFY(writeBytes(dir.file(entry), "x"));
        }
        // The global qualifier reaches the free function, which this slot's own name would hide.
        // The dir is given both with and without a trailing slash, and both must join with exactly
        // one slash.
        QCOMPARE(::resolveFileName(dir.path(), asked), dir.path() + "/" + found);
        QCOMPARE(::resolveFileName(dir.path() + "/", asked), dir.path() + "/" + found);
    }
};

// Builds main() on a QCoreApplication with no GUI. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "test_settings_files.moc"
