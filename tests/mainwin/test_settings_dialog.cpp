/*
 * Drives the settings dialog `TSetConf1` through its colour, options and e-mail pages and checks
 * what reaches `Globals()`, the colour file and the mail account file. Each test first calls
 * `startGlobals` on a fresh temporary folder, so the shared globals and files start from defaults.
 * The modal colour and picture choosers are replaced through `colorPicker` and `pictureChooser`
 * with functions that record what they were offered and give a set answer, and `answerNextModal`
 * handles the error box. One group of tests follows values from showing to OK or cancel and back
 * to the next showing. Another checks page choice and help, captions, grid geometry, clipped or
 * overlapping text and scrolling on a small screen.
 */
#include "LayoutChecks.h"
#include "ModalAnswer.h"
#include "TempDir.h"
#include "email/MailAccount.h"
#include "email/MailAccountPage.h"
#include "mainwin/ColorBox.h"
#include "mainwin/SettingsFiles.h"
#include "mainwin/SystemColors.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TSetConf1.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QScopeGuard>
#include <QtTest>

#include <array>

// Fails with the offending entries when `list` is not empty.
#define QVERIFY_NONE(list)                                                                         \
    do {                                                                                           \
        const QStringList found_ = (list);                                                         \
        QVERIFY2(found_.isEmpty(), qPrintable(found_.join(QStringLiteral("; "))));                \
    } while (false)

namespace {

using Colors = std::array<TColor, TGlobals::ColorCount>;

// Copies every colour out of the globals by index, so two states can be compared whole with one
// QCOMPARE.
Colors colorsOf(const TGlobals& g)
{
    Colors colors{};
    for (int i = 0; i < TGlobals::ColorCount; ++i)
        colors[static_cast<std::size_t>(i)] = g.color(i);
    return colors;
}

// The program's state as the main window leaves it after a first start.
void startGlobals(const QString& appDir)
{
    TGlobals& g = Globals();
    // A default-constructed TGlobals replaces everything left by an earlier test before the
    // defaults are applied.
    g = TGlobals{};
    SetDefaultColors(g);
    SetDefaultOptions(g);
    g.AppDir = appDir;
    g.CurrentAddressBook = QStringLiteral("Family");
    g.SearchMode = QStringLiteral("S");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so "no file" compares equal to "still no
    // file".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a file written with CR LF endings.
QStringList crlfLines(const QString& path)
{
    QString text = QString::fromUtf8(fileBytes(path));
    // A file that does not end in CR LF, or is missing or empty, yields a single marker line,
    // which then fails the size or content comparison with a readable value.
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<not ended by CR LF>")};
    // The last terminator is removed first so that the split gives no empty last entry:
    // "1\r\n2\r\n" becomes ["1", "2"].
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    // A missing control stops the whole run with its name, rather than letting a null pointer
    // crash later.
    if (!found)
        qFatal("no %s in %s", name, qPrintable(parent->objectName()));
    return found;
}

void click(QWidget* parent, const char* buttonName)
{
    QTest::mouseClick(child<QPushButton>(parent, buttonName), Qt::LeftButton);
}

void doubleClick(QWidget* widget)
{
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A colour picker that answers with `answer` and remembers what it was shown.
struct PickerAnswer
{
    std::optional<QColor> answer;
    QList<QColor> presets;
    // The returned function keeps a pointer to this struct, so every colour the dialog offers as
    // preset is appended to `presets`, and each call returns `answer` (nullopt means the picker
    // was cancelled).
    auto picker()
    {
        return [this](const QColor& preset) {
            presets << preset;
            return answer;
        };
    }
};

enum class CloseBy { Cancel, Frame, Escape };

void closeDialog(TSetConf1& dialog, CloseBy how)
{
    switch (how) {
    case CloseBy::Cancel: click(&dialog, "CancelBtn"); break;
    case CloseBy::Frame: dialog.close(); break;
    case CloseBy::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    }
}

} // namespace

// Needed so that CloseBy can be a column of test data and be read back with QFETCH.
Q_DECLARE_METATYPE(CloseBy)

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Each box shows the colour it edits, and a colour picked in it reaches
    // exactly that field and that line of the colour file on OK.
    void colorBoxNumbering_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("field"); // line of Colors.Ini, 0-based

        const struct
        {
            int box;
            const char* name;
            int field;
        } rows[] = {
            {1, "BText1", 0},   {2, "BText2", 3},   {3, "BText3", 6},   {4, "BText4", 8},
            {5, "BText5", 10},  {6, "BText6", 12},  {7, "BText7", 15},  {8, "BText8", 18},
            {9, "EText1", 1},   {10, "EText2", 4},  {11, "EText3", 13}, {12, "EText4", 16},
            {13, "EText5", 19}, {14, "TText1", 2},  {15, "TText2", 5},  {16, "TText3", 7},
            {17, "TText4", 9},  {18, "TText5", 11}, {19, "TText6", 14}, {20, "TText7", 17},
            {21, "TText8", 20},
        };
        // One row per box, each named after its number and control.
        for (const auto& row : rows)
            QTest::addRow("box %d %s", row.box, row.name) << row.box << QString::fromLatin1(row.name) << row.field;
    }

    void colorBoxNumbering()
    {
        QFETCH(int, box);
        QFETCH(QString, name);
        QFETCH(int, field);

        TempDataDir dir;
        startGlobals(dir.path());
        TGlobals& g = Globals();
        // Every colour different, so a box wired to the wrong field shows.
        for (int i = 0; i < TGlobals::ColorCount; ++i)
            g.color(i) = 0x00102030u + static_cast<TColor>(i) * 0x00010305u;
        const Colors before = colorsOf(g);

        TSetConf1 dialog;
        // The picker answers red 0x12, green 0x34, blue 0x56. The check below expects it stored as
        // 0x00563412, with red in the low byte.
        PickerAnswer picker{QColor(0x12, 0x34, 0x56), {}};
        dialog.colorPicker = picker.picker();
        g.SettingsPage = QStringLiteral("C");
        dialog.show();

        ColorBox* named = dialog.findChild<ColorBox*>(name);
        QVERIFY(named);
        // The box number used by `colorBox` must reach the control of that name.
        QCOMPARE(dialog.colorBox(box), named);
        QCOMPARE(named->color(), before[static_cast<std::size_t>(field)]);

        doubleClick(named);
        // The picker is offered the box's present colour as its preset.
        QCOMPARE(picker.presets, QList<QColor>{toQColor(before[static_cast<std::size_t>(field)])});
        QCOMPARE(named->color(), TColor(0x00563412));
        QCOMPARE(colorsOf(g), before); // not stored before OK

        click(&dialog, "OKBtn");
        QVERIFY(dialog.isHidden());
        Colors expected = before;
        expected[static_cast<std::size_t>(field)] = 0x00563412;
        QCOMPARE(colorsOf(g), expected);

        const QStringList lines = crlfLines(dir.file(QStringLiteral("Colors.Ini")));
        // One line per colour, 21 in all, and only the picked field differs from before.
        QCOMPARE(lines.size(), 21);
        // Each line is the colour written as a signed 32-bit decimal, so a value with the top bit
        // set appears negative.
        for (int i = 0; i < TGlobals::ColorCount; ++i)
            QCOMPARE(lines[i], QString::number(static_cast<qint32>(expected[static_cast<std::size_t>(i)])));
    }

    void okStoresOptionsAndKeepsSystemColors()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        TGlobals& g = Globals();
        g.SettingsPage = QStringLiteral("O");

        TSetConf1 dialog;
        dialog.show();
        // The options page is filled from the globals set by `startGlobals`.
        QCOMPARE(child<QLineEdit>(&dialog, "Text1")->text(), QStringLiteral("Family"));
        QVERIFY(child<QCheckBox>(&dialog, "CHKWINMAX")->isChecked());

        child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("Work"));
        child<QLineEdit>(&dialog, "Text2")->setText(QStringLiteral("Dentist"));
        child<QLineEdit>(&dialog, "Text3")->setText(QString()); // nothing is validated
        child<QLineEdit>(&dialog, "FREMail1")->setText(QStringLiteral("me@example.org"));
        // ToEMail1 to ToEMail10 map to `autoToEMail(0)` to `autoToEMail(9)`.
        for (int i = 1; i <= 10; ++i)
            child<QLineEdit>(&dialog, qPrintable(QStringLiteral("ToEMail%1").arg(i)))
                ->setText(QStringLiteral("to%1@example.org").arg(i));
        child<QCheckBox>(&dialog, "CHKBOLD")->setChecked(true);
        child<QCheckBox>(&dialog, "CHKGRID")->setChecked(true);
        child<QCheckBox>(&dialog, "CHKHTML")->setChecked(true);
        child<QCheckBox>(&dialog, "CHKWINMAX")->setChecked(false);
        child<QCheckBox>(&dialog, "CHKSTARTTIPS")->setChecked(true);
        click(&dialog, "OKBtn");

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(g.CurrentAddressBook, QStringLiteral("Work"));
        QCOMPARE(g.StartupSchedule, QStringLiteral("Dentist"));
        QCOMPARE(g.MainPicturePath, QString());
        QCOMPARE(g.FromEMailAddress, QStringLiteral("me@example.org"));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(g.autoToEMail(i), QStringLiteral("to%1@example.org").arg(i + 1));
        QVERIFY(g.UseBoldType);
        QVERIFY(g.UseGridLines);
        // The HTML-source box was ticked, yet the option is off after OK.
        QVERIFY(!g.ShowHtmlSource);
        QVERIFY(!g.ShowWindowsMaximized);
        QVERIFY(g.ShowTipsAtStart);

        // Untouched boxes give back the system colours they were given, not
        // the RGB value they were painted with.
        const QStringList lines = crlfLines(dir.file(QStringLiteral("Colors.Ini")));
        QCOMPARE(lines.size(), 21);
        // 0xFF000003 read as a signed 32-bit number is -16777213, and 0xFF000002 is -16777214. The
        // file keeps the full value with its top byte.
        QCOMPARE(lines[0], QStringLiteral("-16777213"));
        QCOMPARE(lines[1], QStringLiteral("-16777214"));
        QCOMPARE(g.MainStartColor, TColor(0xFF000003));

        // "Display HTML or DOC Source" does not last; the rest is shown again.
        dialog.show();
        QVERIFY(!child<QCheckBox>(&dialog, "CHKHTML")->isChecked());
        QVERIFY(child<QCheckBox>(&dialog, "CHKBOLD")->isChecked());
        QVERIFY(child<QCheckBox>(&dialog, "CHKSTARTTIPS")->isChecked());
        QCOMPARE(child<QLineEdit>(&dialog, "ToEMail10")->text(), QStringLiteral("to10@example.org"));
    }

    void closingWithoutOKStoresNothing_data()
    {
        // Cancel, the window frame and Escape are each tried, with and without a colour file on
        // disk.
        QTest::addColumn<CloseBy>("how");
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("Cancel, no colour file") << CloseBy::Cancel << false;
        QTest::newRow("Cancel, colour file present") << CloseBy::Cancel << true;
        QTest::newRow("window frame, no colour file") << CloseBy::Frame << false;
        QTest::newRow("Escape, colour file present") << CloseBy::Escape << true;
    }

    void closingWithoutOKStoresNothing()
    {
        QFETCH(CloseBy, how);
        QFETCH(bool, fileBefore);

        TempDataDir dir;
        startGlobals(dir.path());
        TGlobals& g = Globals();
        const QString colorFile = dir.file(QStringLiteral("Colors.Ini"));
        if (fileBefore)
            QVERIFY(WriteColorFile(g, colorFile));
        const QByteArray bytesBefore = fileBytes(colorFile);
        const Colors colorsBefore = colorsOf(g);
        // A full copy of the globals, so single fields can be compared after closing.
        const TGlobals before = g;

        TSetConf1 dialog;
        PickerAnswer picker{QColor(Qt::red), {}};
        dialog.colorPicker = picker.picker();
        g.SettingsPage = QStringLiteral("C");
        dialog.show();
        // Boxes 1 and 21 are the first and last lines of the colour file (fields 0 and 20).
        doubleClick(dialog.colorBox(1));
        doubleClick(dialog.colorBox(21));
        QCOMPARE(picker.presets.size(), 2);
        child<QCheckBox>(&dialog, "CHKBOLD")->setChecked(true);
        child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("Other"));
        child<QLineEdit>(&dialog, "ToEMail3")->setText(QStringLiteral("x@example.org"));

        closeDialog(dialog, how);
        QVERIFY(dialog.isHidden());
        QCOMPARE(colorsOf(g), colorsBefore);
        QCOMPARE(g.UseBoldType, before.UseBoldType);
        QCOMPARE(g.CurrentAddressBook, before.CurrentAddressBook);
        QCOMPARE(g.AutoToEMail3, before.AutoToEMail3);
        // A colour file that was absent must still be absent, and one that was present must keep
        // every byte.
        QCOMPARE(QFile::exists(colorFile), fileBefore);
        QCOMPARE(fileBytes(colorFile), bytesBefore);

        // The next showing starts again from TGlobals.
        dialog.show();
        // Box 1 shows `MainStartColor` and box 21 `ButtonTextColor` again, not the red picked
        // before closing.
        QCOMPARE(dialog.colorBox(1)->color(), before.MainStartColor);
        QCOMPARE(dialog.colorBox(21)->color(), before.ButtonTextColor);
        QVERIFY(!child<QCheckBox>(&dialog, "CHKBOLD")->isChecked());
        QCOMPARE(child<QLineEdit>(&dialog, "Text1")->text(), QStringLiteral("Family"));
    }

    // The mail account on the e-mail page: read from its own file at each showing,
    // written on OK only; no password anywhere.
    void mailAccountOnTheEMailPage()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        MailAccount account;
        account.receiveServer = QStringLiteral("imap.example.org");
        account.userName = QStringLiteral("ann");
        QVERIFY(writeMailAccount(dir.path(), account, nullptr));
        // Kept to prove that Cancel leaves the account file byte for byte as written.
        const QByteArray before = fileBytes(dir.file(QString::fromLatin1(MailAccountFileName)));

        TSetConf1 dialog;
        dialog.show();
        auto* page = child<MailAccountPage>(&dialog, "MailAccountPage");
        QVERIFY(child<QWidget>(&dialog, "EMailPage")->isAncestorOf(page));
        QCOMPARE(child<QLineEdit>(&dialog, "ReceiveServer")->text(), QStringLiteral("imap.example.org"));
        QVERIFY(dialog.findChildren<QLineEdit*>().size() > 0);
        // Every entry in the dialog must show its text in plain form; an entry that masks its
        // input would fail here.
        for (const QLineEdit* entry : dialog.findChildren<QLineEdit*>())
            QVERIFY2(entry->echoMode() == QLineEdit::Normal, qPrintable(entry->objectName()));
        child<QLineEdit>(&dialog, "SendServer")->setText(QStringLiteral("smtp.example.org"));
        click(&dialog, "CancelBtn");
        QCOMPARE(fileBytes(dir.file(QString::fromLatin1(MailAccountFileName))), before);

        dialog.show();
        // The server typed before Cancel is gone, because the page reads the account file again at
        // each showing.
        QCOMPARE(child<QLineEdit>(&dialog, "SendServer")->text(), QString());
        child<QLineEdit>(&dialog, "SendServer")->setText(QStringLiteral("smtp.example.org"));
        click(&dialog, "OKBtn");
        QVERIFY(dialog.isHidden());
        const MailAccount saved = readMailAccount(dir.path());
        QCOMPARE(saved.sendServer, QStringLiteral("smtp.example.org"));
        QCOMPARE(saved.receiveServer, QStringLiteral("imap.example.org"));
        // The check is on the lowercased file, so no spelling of the word may appear.
        QVERIFY(!fileBytes(dir.file(QString::fromLatin1(MailAccountFileName))).toLower().contains("password"));
    }

    // An account file that cannot be written: the dialog says so, stays open and keeps
    // what was typed; the other settings are not stored either.
    void mailAccountThatCannotBeWrittenKeepsTheDialogOpen()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        // A folder made at the account file's path keeps the file from being written.
        QVERIFY(QDir().mkpath(dir.file(QString::fromLatin1(MailAccountFileName))));
        TSetConf1 dialog;
        dialog.show();
        child<QLineEdit>(&dialog, "ReceiveServer")->setText(QStringLiteral("imap.example.org"));
        child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("Other"));
        QString said;
        // The error box is modal and would block the click below, so its handler is registered
        // first. It records the box's text and presses Ok.
        answerNextModal([&said](QWidget* modal) {
            said = qobject_cast<QMessageBox*>(modal)->text();
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        click(&dialog, "OKBtn");
        QVERIFY2(said.contains(QString::fromLatin1(MailAccountFileName)), qPrintable(said));
        // The failed write leaves the dialog open on the e-mail page with the typed server kept.
        QVERIFY(dialog.isVisible());
        QCOMPARE(child<QTabWidget>(&dialog, "SettingsPageControl")->currentWidget()->objectName(),
                 QStringLiteral("EMailPage"));
        QCOMPARE(child<QLineEdit>(&dialog, "ReceiveServer")->text(), QStringLiteral("imap.example.org"));
        // The address book typed on the options page was not stored either.
        QCOMPARE(Globals().CurrentAddressBook, QStringLiteral("Family"));
        click(&dialog, "CancelBtn");
    }

    void declinedColorPickerChangesNothing()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        TSetConf1 dialog;
        // With no answer from the picker, box 7 keeps the tips start colour it was shown with.
        PickerAnswer picker{std::nullopt, {}};
        dialog.colorPicker = picker.picker();
        dialog.show();
        doubleClick(dialog.colorBox(7));
        QCOMPARE(picker.presets.size(), 1);
        QCOMPARE(dialog.colorBox(7)->color(), Globals().TipsStartColor);
    }

    // The picture chosen by double click counts at once, even when the
    // dialog is then cancelled, and the main window shows it on closing.
    void pictureChosenBeforeCancelIsKept()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        TGlobals& g = Globals();
        // A path of blanks counts as no picture: the picture area stays hidden below.
        g.MainPicturePath = QStringLiteral("  ");
        const QString picture = dir.file(QStringLiteral("Garden.jpg"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture, "JPG"));

        // This window is where the picture shows on closing.
        TAddrBook1 main(dir.path(), nullptr);
        QCOMPARE(MainForm(), &main);
        main.ShowMainPicture();
        QVERIFY(!main.pictureAreaVisible());

        TSetConf1 dialog;
        QStringList asked;
        std::optional<QString> answer; // first the person cancels the chooser
        // The chooser records the file filter and the default suffix it is given and returns
        // `answer`, which is nullopt at first.
        dialog.pictureChooser = [&](const QString& filter, const QString& suffix) {
            asked << filter << suffix;
            return answer;
        };
        g.SettingsPage = QStringLiteral("O");
        dialog.show();
        auto* text3 = child<QLineEdit>(&dialog, "Text3");

        doubleClick(text3);
        QCOMPARE(asked, (QStringList{QStringLiteral("JPeg Files (*.jpg *.Jpeg);;Bitmaps Files (*.Bmp);;"
                                                    "Meta Files (*.emf *.wmf)"),
                                     QStringLiteral("jpg")}));
        // A cancelled chooser leaves both the global and the entry as they were.
        QCOMPARE(g.MainPicturePath, QStringLiteral("  "));
        QCOMPARE(text3->text(), QStringLiteral("  "));

        answer = picture;
        doubleClick(text3);
        // A chosen picture is stored in the globals at once, not on OK.
        QCOMPARE(g.MainPicturePath, picture);
        QCOMPARE(text3->text(), picture);

        click(&dialog, "CancelBtn");
        // Cancel keeps the chosen picture, and the main window now shows the picture area.
        QCOMPARE(g.MainPicturePath, picture);
        QVERIFY(main.pictureAreaVisible());

        // Emptying the picture and confirming hides the area again.
        dialog.show();
        QCOMPARE(text3->text(), picture);
        text3->clear();
        click(&dialog, "OKBtn");
        QCOMPARE(g.MainPicturePath, QString());
        QVERIFY(!main.pictureAreaVisible());
    }

    void settingsPageChoosesPage_data()
    {
        QTest::addColumn<QString>("firstLetter");
        QTest::addColumn<QString>("leftOn"); // page shown when the first showing ends
        QTest::addColumn<QString>("nextLetter");
        QTest::addColumn<QString>("expected");
        // "O" opens the options page and "C" the colour page, whatever page was left. An empty
        // letter or any other, even a lowercase "c", keeps the page shown when the dialog last
        // closed.
        QTest::newRow("O after closing on the colours") << "C" << "ColorPage" << "O" << "OptionsPage";
        QTest::newRow("C after closing on the options") << "O" << "OptionsPage" << "C" << "ColorPage";
        QTest::newRow("C after closing on the e-mail page") << "O" << "EMailPage" << "C" << "ColorPage";
        QTest::newRow("no letter keeps the page last shown") << "C" << "EMailPage" << "" << "EMailPage";
        QTest::newRow("another letter keeps it too") << "O" << "ColorPage" << "c" << "ColorPage";
    }

    void settingsPageChoosesPage()
    {
        QFETCH(QString, firstLetter);
        QFETCH(QString, leftOn);
        QFETCH(QString, nextLetter);
        QFETCH(QString, expected);

        TempDataDir dir;
        startGlobals(dir.path());
        TSetConf1 dialog;
        auto* pages = child<QTabWidget>(&dialog, "SettingsPageControl");
        Globals().SettingsPage = firstLetter;
        dialog.show();
        // The page is switched by hand before Cancel, so the second showing can tell a chosen page
        // from a kept one.
        pages->setCurrentWidget(child<QWidget>(&dialog, qPrintable(leftOn)));
        click(&dialog, "CancelBtn");

        Globals().SettingsPage = nextLetter;
        dialog.show();
        QCOMPARE(pages->currentWidget()->objectName(), expected);
    }

    void helpPageFollowsActivePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("helpFile");
        QTest::newRow("colours") << "ColorPage" << "set_quillery_colors.htm";
        QTest::newRow("options") << "OptionsPage" << "set_quillery_optns.htm";
        QTest::newRow("e-mail") << "EMailPage" << "set_quillery_optns.htm";
    }

    void helpPageFollowsActivePage()
    {
        QFETCH(QString, page);
        QFETCH(QString, helpFile);

        TempDataDir dir;
        startGlobals(dir.path());
        TAddrBook1 main(dir.path(), nullptr);
        TSetConf1 dialog;
        dialog.show();
        child<QTabWidget>(&dialog, "SettingsPageControl")->setCurrentWidget(child<QWidget>(&dialog, qPrintable(page)));
        click(&dialog, "HelpBtn");
        // The help file is looked up under Help in the program folder; the e-mail page shares the
        // options page's file.
        QCOMPARE(Globals().HelpPagePath, dir.path() + QStringLiteral("/Help/") + helpFile);
        QVERIFY(dialog.isVisible()); // help leaves the dialog open
    }

    void captionsAndHints()
    {
        TSetConf1 dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Quillery Options"));
        auto* pages = child<QTabWidget>(&dialog, "SettingsPageControl");
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), QStringLiteral("Set Window Colors"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Set Program Options"));
        QCOMPARE(pages->tabText(2), QStringLiteral("Email Settings"));

        auto* heading = child<QLabel>(&dialog, "ColorHeading");
        QCOMPARE(heading->text(), QStringLiteral("Start           End        Text"));
        QVERIFY(heading->font().underline());
        QCOMPARE(child<QLabel>(&dialog, "ColorLabel8")->text(),
                 QStringLiteral("Set Button Background andText Color:"));

        const struct
        {
            const char* name;
            const char* hint;
        } hints[] = {
            {"OKBtn", "Set Program Colors and Options"},
            {"CancelBtn", "Close Program Color and Option Setting Window"},
            {"HelpBtn", "Help with Program Color and Option Setting Window"},
            {"Text1", "Enter Start Up Address Book"},
            {"Text2", "Enter Start Up Schedule"},
            {"Text3", "Enter Main Window Picture"},
            {"CHKHTML", "Display HTML or DOC Source instead of HTML Page or Document itself."},
            {"CHKWINMAX", "Show Names and Address Windows Maximized"},
            {"CHKSTARTTIPS", "Enter or Double Click to Locate Picture (JPG) Path"},
            {"FREMail1", "Enter From EMail Address"},
            {"ToEMail1", "Enter To EMail Address to Auto Fill"},
        };
        // Each control's tool tip must match its hint word for word.
        for (const auto& h : hints)
            QCOMPARE(child<QWidget>(&dialog, h.name)->toolTip(), QString::fromLatin1(h.hint));
    }

    // Check boxes on the gradient pages still show the square they are
    // ticked in, not just a floating tick.
    void checkBoxesShowTheirSquare()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        TSetConf1 dialog;
        Globals().SettingsPage = QStringLiteral("C");
        dialog.show();
        auto* check = child<QCheckBox>(&dialog, "CHKGRID");
        QVERIFY(!check->isChecked());
        QStyleOptionButton option;
        option.initFrom(check);
        QWidget* page = child<QWidget>(&dialog, "ColorPage");
        // The indicator's rectangle is in the check box's coordinates; shifting it by the box's
        // position puts it in the page's coordinates for the grabbed image.
        const QRect square = check->style()
                                 ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check)
                                 .translated(check->pos());
        const QImage image = page->grab().toImage();
        // The page's gradient is grey at this height; the empty square is
        // filled with the light base colour. The picture has the screen's pixels.
        const qreal ratio = image.devicePixelRatio();
        // Logical points are scaled into image pixels, so at a ratio of 2 the point (10, 10) reads
        // pixel (20, 20). The second sample is 3 points right of the square, on the gradient.
        const QColor inside = image.pixelColor((QPointF(square.center()) * ratio).toPoint());
        const QColor beside = image.pixelColor((QPointF(square.right() + 3, square.center().y()) * ratio).toPoint());
        // The empty square must be more than 20 lightness units lighter than the gradient beside
        // it.
        QVERIFY2(inside.lightness() > beside.lightness() + 20,
                 qPrintable(QStringLiteral("square %1, beside it %2").arg(inside.name(), beside.name())));
    }

    // The layout was drawn for a small fixed dialog font; with the desktop's
    // font, in normal and bold type, every text must still fit and the
    // heading's words must stand over their box columns.
    void layoutFitsTheFont_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("normal type") << false;
        QTest::newRow("bold type") << true;
    }

    void layoutFitsTheFont()
    {
        QFETCH(bool, bold);
        TempDataDir dir;
        startGlobals(dir.path());
        Globals().UseBoldType = bold;
        TSetConf1 dialog;
        dialog.show();

        // The designed size is where it starts; bold type may need more.
        QVERIFY(dialog.width() >= 395 && dialog.height() >= 390);
        // A page is laid out when it is first shown; before that it keeps a new
        // widget's size. Each is shown once, so that each is checked as the user sees it.
        auto* pageControl = child<QTabWidget>(&dialog, "SettingsPageControl");
        // The pages are shown from last to first so each is laid out once, and the dialog ends on
        // the first page.
        for (int page = pageControl->count() - 1; page >= 0; --page) {
            pageControl->setCurrentIndex(page);
            QCoreApplication::processEvents();
        }
        // Clipped text is checked over the whole dialog, and overlaps within each page and panel.
        QVERIFY_NONE(LayoutChecks::clippedTexts(&dialog));
        for (const char* container :
             {"TSetConf1", "ColorPage", "OptionsPage", "EMailPage", "ColorPanel", "OptionsPanel", "EMailPanel"}) {
            QWidget* w = QLatin1String(container) == QLatin1String("TSetConf1")
                             ? static_cast<QWidget*>(&dialog)
                             : child<QWidget>(&dialog, container);
            QVERIFY_NONE(LayoutChecks::overlappingChildren(w));
        }
        auto* pages = child<QTabWidget>(&dialog, "SettingsPageControl");
        // All tab captions fit across the tab widget without scroll arrows.
        QVERIFY(pages->tabBar()->sizeHint().width() <= pages->width());
        QCOMPARE(child<QLabel>(&dialog, "ColorLabel1")->font().bold(), bold);

        // The boxes keep their designed grid (columns 45 apart, rows 24
        // apart), the labels right-aligned against them.
        const QRect first = dialog.colorBox(1)->geometry();
        QCOMPARE(first.size(), QSize(40, 21));
        // Box 13 sits one column and 7 rows from box 1, at (45, 168). Box 16 sits two columns and
        // 2 rows away, at (90, 48).
        QCOMPARE(dialog.colorBox(13)->geometry(), first.translated(45, 7 * 24));
        QCOMPARE(dialog.colorBox(16)->geometry(), first.translated(90, 2 * 24));
        auto* label = child<QLabel>(&dialog, "ColorLabel5");
        QVERIFY(label->alignment() & Qt::AlignRight);
        QVERIFY(label->geometry().right() < first.x());
        // The label ends left of the box column, at most 8 pixels from it.
        QVERIFY(first.x() - label->geometry().right() <= 8);

        auto* heading = child<QLabel>(&dialog, "ColorHeading");
        const QFontMetricsF metrics(heading->font());
        const QString text = heading->text();
        // A word's centre is the heading's x, plus the width of the text before the word, plus
        // half the word's width.
        const auto wordCentre = [&](const QString& word) {
            const int at = text.indexOf(word);
            return heading->x() + metrics.horizontalAdvance(text.left(at)) + metrics.horizontalAdvance(word) / 2;
        };
        for (const auto& [word, column] : {std::pair{QStringLiteral("Start"), first.x()},
                                           std::pair{QStringLiteral("End"), first.x() + 45},
                                           std::pair{QStringLiteral("Text"), first.x() + 90}}) {
            const qreal centre = wordCentre(word);
            // Each centre must fall within its 40-pixel column. "End", for example, must lie
            // between first.x() + 45 and first.x() + 85.
            QVERIFY2(centre >= column && centre <= column + 40,
                     qPrintable(QStringLiteral("%1 centred at %2").arg(word).arg(centre)));
        }
    }

    // On a screen too small for the pages (large type, a scale factor of 2) the dialog
    // stays inside the screen and its pages scroll; OK, Cancel and Help stay in view
    // below them. Where the screen has room, everything shows without scrolling.
    void pagesScrollInsideTheScreen_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<qreal>("typeSize"); // times the desktop's
        QTest::newRow("normal type") << false << 1.0;
        QTest::newRow("bold type") << true << 1.0;
        QTest::newRow("large bold type") << true << 1.6;
    }

    void pagesScrollInsideTheScreen()
    {
        QFETCH(bool, bold);
        QFETCH(qreal, typeSize);
        TempDataDir dir;
        startGlobals(dir.path());
        Globals().UseBoldType = bold;
        const QFont desktopType = QApplication::font();
        // The desktop font is restored on leaving, even when a check fails early, so later tests
        // keep the normal type.
        const auto restoreType = qScopeGuard([&] { QApplication::setFont(desktopType); });
        QFont type = desktopType;
        // 1.6 times the desktop's point size gives the large type of the last row.
        type.setPointSizeF(type.pointSizeF() * typeSize);
        QApplication::setFont(type);
        TSetConf1 dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect screen = dialog.screen()->availableGeometry();
        // The whole frame, title bar included, must lie within the screen's available area.
        QVERIFY2(screen.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on a screen of %5x%6")
                                .arg(dialog.frameGeometry().x())
                                .arg(dialog.frameGeometry().y())
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        auto* pages = child<QTabWidget>(&dialog, "SettingsPageControl");
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            QCoreApplication::processEvents();
            // Each tab must be a scroll area holding the page's content.
            auto* page = qobject_cast<QScrollArea*>(pages->currentWidget());
            QVERIFY(page && page->widget());
            const QString name = page->objectName();
            QVERIFY_LAYOUT(&dialog);
            QVERIFY_LAYOUT_SHRUNK(&dialog);

            // Where the screen lets the dialog take all the room it asks for, nothing scrolls.
            if (dialog.width() >= dialog.sizeHint().width() && dialog.height() >= dialog.sizeHint().height()) {
                QVERIFY2(!page->verticalScrollBar()->isVisible(), qPrintable(name));
                QVERIFY2(!page->horizontalScrollBar()->isVisible(), qPrintable(name));
            }
            // Every control of the page can be scrolled into view, the lowest one too.
            QWidget* lowest = nullptr;
            // The lowest control is the visible, focusable one whose bottom edge lies furthest
            // down in the content's coordinates.
            for (QWidget* control : page->widget()->findChildren<QWidget*>()) {
                if (control->isVisibleTo(page) && control->focusPolicy() != Qt::NoFocus
                    && (!lowest || control->mapTo(page->widget(), QPoint(0, control->height())).y()
                                       > lowest->mapTo(page->widget(), QPoint(0, lowest->height())).y()))
                    lowest = control;
            }
            QVERIFY2(lowest, qPrintable(name));
            // With zero margins, the control must fit the viewport exactly once scrolled to.
            page->ensureWidgetVisible(lowest, 0, 0);
            QCoreApplication::processEvents();
            const QRect shown(lowest->mapTo(page->viewport(), QPoint(0, 0)), lowest->size());
            QVERIFY2(page->viewport()->rect().contains(shown),
                     qPrintable(name + QStringLiteral(": ") + lowest->objectName() + QStringLiteral(" out of view")));
            // The page is scrolled back to its top before the next page is checked.
            page->verticalScrollBar()->setValue(0);
        }
        // The buttons are outside the pages, inside the dialog.
        for (const char* name : {"OKBtn", "CancelBtn", "HelpBtn"}) {
            auto* button = child<QPushButton>(&dialog, name);
            // The buttons are not children of the tab widget, so they do not scroll with a page.
            QVERIFY2(!pages->isAncestorOf(button), name);
            QVERIFY2(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())), name);
        }
    }
};

// Creates the application object and runs every test slot, once per data row.
QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
