/*
 * Tests the help viewer: the rules for topic lookup, stored geometry correction and captions, and
 * the TMDIChild9 window that HelpController opens. Each test gets a fresh temporary data folder
 * holding help pages copied from the source tree named by QUILLERY_SOURCE_DIR, fresh globals with
 * AppDir pointing at it, and a new controller. Cleanup closes and deletes the viewer before the
 * folder goes. Viewer tests drive the window through ShowHelpPage and simulated clicks and keys.
 * They then check the shown file, the document title, Globals().HelpPagePath and named child
 * controls.
 */
#include "TempDir.h"
#include "app/FilePaths.h"
#include "app/TGlobals.h"
#include "mainwin/FrameFit.h"
#include "mainwin/HelpController.h"
#include "mainwin/HelpRules.h"
#include "mainwin/SettingsFiles.h"
#include "mainwin/SystemColors.h"
#include "mainwin/TMDIChild9.h"
#include "mainwin/WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

QString helpSourceDir()
{
    return qEnvironmentVariable("QUILLERY_SOURCE_DIR") + QStringLiteral("/help");
}

// Copies the help folders (pages and pictures) into `appDir`, as the build
// puts them beside the program. `withPictures` false leaves out "Bmps".
bool copyHelpFiles(const QString& appDir, bool withPictures)
{
    const QDir source(helpSourceDir());
    // Walks every file under the help source folder, including subfolders.
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    int copied = 0;
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = source.relativeFilePath(from);
        if (!withPictures && relative.startsWith(QStringLiteral("Bmps/")))
            continue;
        if (relative.startsWith(QStringLiteral("CMakeLists")))
            continue;
        const QString to = appDir + u'/' + relative;
        // Stops at the first failed folder creation or copy; QFile::copy also fails when the
        // target already exists.
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            return false;
        ++copied;
    }
    // Zero files copied counts as failure, so a missing or wrong source folder is caught in init.
    return copied > 0;
}

// Returns the text between the first <title> and </title>, trimmed; 7 is the length of '<title>'.
// An unreadable file or a missing tag gives a marker containing the path instead, so a failed
// comparison shows which page was meant.
QString pageTitle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable %1>").arg(path);
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype begin = html.indexOf(QStringLiteral("<title>"));
    const qsizetype end = html.indexOf(QStringLiteral("</title>"));
    if (begin < 0 || end < begin)
        return QStringLiteral("<no title in %1>").arg(path);
    return html.mid(begin + 7, end - begin - 7).trimmed();
}

// Pictures compared as the icon keeps them (premultiplied alpha).
QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestHelpViewer : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and destroyed in cleanup after the viewer, so each test starts from
    // untouched copies.
    std::unique_ptr<TempDataDir> dir_;
    std::unique_ptr<HelpController> help_;

    QString appDir() const { return dir_->path(); }
    QString pagePath(const QString& page) const { return appDir() + QStringLiteral("/Help/") + page; }
    TMDIChild9* viewer() const { return help_->viewer(); }
    // Finds a child of the viewer by object name. It returns null and logs a warning when there is
    // no viewer or no such child, so a renamed control is named in the log.
    template <typename T> T* control(const char* name) const
    {
        T* found = viewer() ? viewer()->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    QTextBrowser* browser() const { return control<QTextBrowser>("WebBrowser1"); }
    // Local path of the page the browser shows, for comparison with pagePath.
    QString shownFile() const { return browser()->source().toLocalFile(); }

    // Closes the viewer and lets it be destroyed, as the event loop would.
    void closeViewer()
    {
        if (viewer())
            viewer()->close();
        // close() only queues the viewer's deletion; sending the posted DeferredDelete events now
        // destroys it, so the QPointer checks in the tests see it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<TempDataDir>();
        // Tests whose function name contains 'MissingPictures' get no Bmps folder.
        QVERIFY(copyHelpFiles(appDir(), !QByteArray(QTest::currentTestFunction()).contains("MissingPictures")));
        // The globals are reset, given default colours and options, then pointed at the data
        // folder; the controller is created last, after all of them are in place.
        Globals() = TGlobals{};
        SetDefaultColors(Globals());
        SetDefaultOptions(Globals());
        Globals().AppDir = appDir();
        help_ = std::make_unique<HelpController>(nullptr);
    }

    void cleanup()
    {
        // Order matters: the viewer goes before its controller, and the controller before the
        // folder its pages came from.
        closeViewer();
        help_.reset();
        dir_.reset();
    }

    // --- rules -------------------------------------------------------------

    void topicTableNamesExistingPages()
    {
        // The table has 19 topics, and each page file must exist in the source help folder,
        // checked one by one.
        QCOMPARE(int(helpTopics().size()), 19);
        for (const HelpTopic& topic : helpTopics()) {
            const QString page = helpSourceDir() + QStringLiteral("/Help/") + QLatin1String(topic.pageFile);
            QVERIFY2(QFileInfo(page).isFile(), qPrintable(page));
        }
        // Spot checks on two entries by index: a caption and a page file name that contains
        // blanks.
        QCOMPARE(QLatin1String(helpTopics()[9].caption), QLatin1String("Printing Form Letters"));
        QCOMPARE(QLatin1String(helpTopics()[13].pageFile), QLatin1String("e-mail address list.htm"));
    }

    void topicPrefix_data()
    {
        // Each row gives typed text and the index of the first topic whose caption starts with it,
        // with ASCII letters compared regardless of case; -1 when no caption does.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("topic");

        QTest::newRow("lower case, two words") << "printing f" << 9;
        QTest::newRow("upper case: first of the Printing topics") << "PRINTING" << 9;
        QTest::newRow("mixed case, later topic") << "pRiNtInG l" << 10;
        QTest::newRow("one letter") << "s" << 13;
        QTest::newRow("whole caption") << "Setting Program Options" << 18;
        QTest::newRow("blank and slash count") << "entering personal / m" << 6;
        QTest::newRow("first topic") << "a" << 0;
        // Every caption begins with the empty text, so the first topic, 0, is returned.
        QTest::newRow("empty text begins every caption") << "" << 0;
        QTest::newRow("begins no caption") << "zz" << -1;
        QTest::newRow("inside a caption is no beginning") << "Labels" << -1;
        QTest::newRow("longer than the caption") << "About Quillery!" << -1;
        // Dotless i is "I" in Unicode upper case, but only ASCII letters fold.
        QTest::newRow("non-ASCII letters are not folded") << QStringLiteral("pr\u0131nting") << -1;
        // Leading blanks are not trimmed before matching.
        QTest::newRow("leading blank") << " about" << -1;
    }

    void topicPrefix()
    {
        QFETCH(QString, text);
        QFETCH(int, topic);
        QCOMPARE(firstTopicWithPrefix(text), topic);
    }

    void geometryCorrection_data()
    {
        // From the rows, each value is checked on its own. Left and top from 1 to 1000, and height
        // and width from 1 to 2000, are kept. Anything else takes the start value: 100 for left
        // and top, 250 for height and width.
        QTest::addColumn<QList<int>>("stored"); // left, top, height, width
        QTest::addColumn<QList<int>>("corrected");

        QTest::newRow("start values") << QList<int>{1500, 100, 1400, 1000} << QList<int>{100, 100, 1400, 1000};
        QTest::newRow("lowest kept") << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1};
        QTest::newRow("highest kept") << QList<int>{1000, 1000, 2000, 2000} << QList<int>{1000, 1000, 2000, 2000};
        QTest::newRow("zero") << QList<int>{0, 0, 0, 0} << QList<int>{100, 100, 250, 250};
        QTest::newRow("negative") << QList<int>{-5, -1, -300, -2} << QList<int>{100, 100, 250, 250};
        QTest::newRow("just above") << QList<int>{1001, 1001, 2001, 2001} << QList<int>{100, 100, 250, 250};
        QTest::newRow("each on its own") << QList<int>{500, 1200, 600, 3000} << QList<int>{500, 100, 600, 250};
    }

    void geometryCorrection()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, corrected);
        TGlobals g;
        g.HelpLeft = stored[0];
        g.HelpTop = stored[1];
        g.HelpHeight = stored[2];
        g.HelpWidth = stored[3];
        correctHelpGeometry(g);
        QCOMPARE((QList<int>{g.HelpLeft, g.HelpTop, g.HelpHeight, g.HelpWidth}), corrected);
    }

    void caption_data()
    {
        // helpCaption puts 'Help with ' before the path and drops its last four characters,
        // whatever they are; a path shorter than four characters leaves only the prefix.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");

        QTest::newRow("contents") << "/opt/q/Help/Index.Htm" << "Help with /opt/q/Help/Index";
        QTest::newRow("blanks kept") << "/q/Help/e-mail address list.htm" << "Help with /q/Help/e-mail address list";
        QTest::newRow("four characters go whatever they are") << "/q/Help/page.html" << "Help with /q/Help/page.";
        QTest::newRow("shorter than four") << "abc" << "Help with ";
        QTest::newRow("empty") << "" << "Help with ";
    }

    void caption()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(helpCaption(path), caption);
    }

    // --- the viewer ------------------------------------------------------

    void firstRequestOpensAtCorrectedGeometry()
    {
        // No viewer exists before the first request.
        QVERIFY(!viewer());
        help_->ShowHelpPage(QStringLiteral("Index.Htm"));

        QVERIFY(viewer());
        QVERIFY(viewer()->isVisible());
        QCOMPARE(viewer()->objectName(), QStringLiteral("TMDIChild9"));
        QVERIFY(viewer()->isWindow());
        QVERIFY(viewer()->windowFlags() & Qt::WindowStaysOnTopHint);
        // Corrected to 100, 100, 1000 wide and 1400 high, then fitted inside
        // the screen: the frame never reaches past the available area.
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        // The expected frame is fitted with an empty fallback size, the same way the viewer is
        // placed.
        QCOMPARE(WindowPlacement::frameOf(viewer()), fitFrameInside(QRect(100, 100, 1000, 1400), desk, QSize()));
        QVERIFY(desk.contains(viewer()->frameGeometry()));
        // The corrected left is written back to the globals.
        QCOMPARE(Globals().HelpLeft, 100);
        QVERIFY(Globals().HelpWindowOpen);

        QCOMPARE(Globals().HelpPagePath, pagePath(QStringLiteral("Index.Htm")));
        // The caption is helpCaption of the full page path, which drops '.Htm'.
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Help with ") + appDir() + QStringLiteral("/Help/Index"));
        QCOMPARE(shownFile(), pagePath(QStringLiteral("Index.Htm")));
        QCOMPARE(browser()->documentTitle(), QStringLiteral("Quillery Help Contents"));
        QVERIFY(control<QFrame>("SearchPanel")->isHidden());
        QCOMPARE(control<QListWidget>("TopicList")->count(), 19);
        // Each topic item keeps its page file name as UserRole data; the double-click test relies
        // on this.
        QCOMPARE(control<QListWidget>("TopicList")->item(13)->data(Qt::UserRole).toString(),
                 QStringLiteral("e-mail address list.htm"));

        const QStringList hints = {control<QToolButton>("BackBtn")->toolTip(),
                                   control<QToolButton>("ForwardBtn")->toolTip(),
                                   control<QToolButton>("HomeBtn")->toolTip(),
                                   control<QToolButton>("SearchBtn")->toolTip()};
        QCOMPARE(hints, (QStringList{"Go Back one Page", "Go Forward One Page", "Go to Home Page",
                                     "Search Help for Topic"}));
    }

    // A second request while the viewer is open reuses it: the QPointer still points to the same
    // window, and only one top-level widget carries the object name TMDIChild9.
    void secondRequestReusesTheViewer()
    {
        help_->ShowHelpPage(QStringLiteral("about_quillery.htm"));
        const QPointer<TMDIChild9> first = viewer();
        QCOMPARE(shownFile(), pagePath(QStringLiteral("about_quillery.htm")));

        help_->ShowHelpPage(QStringLiteral("printing_schedules.htm"));
        QCOMPARE(viewer(), first.data());
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return w->objectName() == QStringLiteral("TMDIChild9"); }),
                 1);
        QCOMPARE(shownFile(), pagePath(QStringLiteral("printing_schedules.htm")));
        QCOMPARE(browser()->documentTitle(), pageTitle(pagePath(QStringLiteral("printing_schedules.htm"))));
        // The caption is set when the viewer opens and stays.
        QCOMPARE(viewer()->windowTitle(), helpCaption(pagePath(QStringLiteral("about_quillery.htm"))));
    }

    void closingKeepsGeometryForTheNextViewer()
    {
        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        viewer()->move(50, 60);
        viewer()->resize(700, 500);
        // Lets the move and resize take effect before they are read back.
        QCoreApplication::processEvents();
        QCOMPARE(viewer()->pos(), QPoint(50, 60));
        QCOMPARE(viewer()->size(), QSize(700, 500));
        const QRect frame = viewer()->frameGeometry(); // what is kept: the frame's geometry

        QPointer<TMDIChild9> first = viewer();
        closeViewer();
        // A null QPointer proves the window was deleted, not just hidden.
        QVERIFY(!first); // destroyed, not hidden
        QVERIFY(!viewer());
        QVERIFY(!Globals().HelpWindowOpen);
        // Saved as left, top, height, width, taken from the frame, not the client area.
        QCOMPARE((QList<int>{Globals().HelpLeft, Globals().HelpTop, Globals().HelpHeight, Globals().HelpWidth}),
                 (QList<int>{frame.x(), frame.y(), frame.height(), frame.width()}));

        help_->ShowHelpPage(QStringLiteral("printing_schedules.htm"));
        QVERIFY(viewer());
        QVERIFY(Globals().HelpWindowOpen);
        // The next viewer opens at the saved frame, so its position and client size match those
        // set above.
        QCOMPARE(viewer()->pos(), QPoint(50, 60));
        QCOMPARE(viewer()->size(), QSize(700, 500));
        QCOMPARE(viewer()->frameGeometry(), frame);
        QCOMPARE(shownFile(), pagePath(QStringLiteral("printing_schedules.htm")));
        QVERIFY(control<QFrame>("SearchPanel")->isHidden());
    }

    void pageFileNamesIgnoreLetterCase_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("file"); // the file that must be shown

        // Each requested spelling must show the file in the second column.
        QTest::newRow("as on disk") << "Index.Htm" << "Index.Htm";
        QTest::newRow("home button's spelling") << "Index.htm" << "Index.Htm";
        QTest::newRow("all capitals") << "INDEX.HTM" << "Index.Htm";
        QTest::newRow("blanks in the name") << "E-Mail Address List.htm" << "e-mail address list.htm";
    }

    void pageFileNamesIgnoreLetterCase()
    {
        QFETCH(QString, page);
        QFETCH(QString, file);
        help_->ShowHelpPage(page);
        QFile expected(pagePath(file));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        // The expected file is rendered in a separate document and its plain text compared, so a
        // different page that shares the title would still fail.
        QTextDocument document;
        document.setHtml(QString::fromUtf8(expected.readAll()));
        QCOMPARE(browser()->documentTitle(), pageTitle(pagePath(file)));
        QCOMPARE(browser()->toPlainText(), document.toPlainText());
    }

    void missingPageShowsNotice()
    {
        // A missing page still opens the viewer, with a notice titled 'Page not found' that
        // contains the requested path.
        help_->ShowHelpPage(QStringLiteral("no_such_page.htm"));
        QVERIFY(viewer());
        QCOMPARE(browser()->documentTitle(), QStringLiteral("Page not found"));
        QVERIFY2(browser()->toPlainText().contains(pagePath(QStringLiteral("no_such_page.htm"))),
                 qPrintable(browser()->toPlainText()));
        // A page that exists still shows after it.
        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        QCOMPARE(browser()->documentTitle(), QStringLiteral("Quillery Help Contents"));
    }

    void backAndForward()
    {
        const QString a = pagePath(QStringLiteral("about_quillery.htm"));
        const QString b = pagePath(QStringLiteral("creating_schedules.htm"));
        help_->ShowHelpPage(QStringLiteral("about_quillery.htm"));
        help_->ShowHelpPage(QStringLiteral("creating_schedules.htm"));
        auto* back = control<QToolButton>("BackBtn");
        auto* forward = control<QToolButton>("ForwardBtn");

        // Clicks in order, each with the file that must show after it; a click with no page in
        // that direction leaves the page as it is.
        const struct
        {
            QToolButton* button;
            QString shown;
        } steps[] = {
            {forward, b}, // nothing ahead: stays
            {back, a},
            {back, a}, // nothing behind: stays
            {forward, b},
            {back, a},
        };
        for (const auto& step : steps) {
            QTest::mouseClick(step.button, Qt::LeftButton);
            QCOMPARE(shownFile(), step.shown);
            QCOMPARE(browser()->documentTitle(), pageTitle(step.shown));
        }

        // Asking again for the page the viewer was sent away from brings it back.
        help_->ShowHelpPage(QStringLiteral("creating_schedules.htm"));
        QCOMPARE(shownFile(), b);
    }

    void homeButtonShowsContents()
    {
        help_->ShowHelpPage(QStringLiteral("creating_schedules.htm"));
        QTest::mouseClick(control<QToolButton>("HomeBtn"), Qt::LeftButton);
        // Home asks for 'Index.htm'; the recorded path keeps that spelling, although the file on
        // disk is Index.Htm.
        QCOMPARE(Globals().HelpPagePath, pagePath(QStringLiteral("Index.htm")));
        QCOMPARE(browser()->documentTitle(), QStringLiteral("Quillery Help Contents"));
        // Back returns to the page before.
        QTest::mouseClick(control<QToolButton>("BackBtn"), Qt::LeftButton);
        QCOMPARE(shownFile(), pagePath(QStringLiteral("creating_schedules.htm")));
    }

    // Changing HelpPagePath alone does not reload the page; activating the viewer again shows the
    // page the global names.
    void activationLoadsTheRequestedPage()
    {
        help_->ShowHelpPage(QStringLiteral("about_quillery.htm"));
        QWidget other;
        other.show();
        // Another window is made active first, so the activation below is a real change.
        QApplication::setActiveWindow(&other);
        Globals().HelpPagePath = pagePath(QStringLiteral("printing_schedules.htm"));
        QCOMPARE(shownFile(), pagePath(QStringLiteral("about_quillery.htm")));
        QApplication::setActiveWindow(viewer());
        QCOMPARE(shownFile(), pagePath(QStringLiteral("printing_schedules.htm")));
    }

    void searchButtonTogglesPanel()
    {
        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        auto* search = control<QToolButton>("SearchBtn");
        auto* panel = control<QFrame>("SearchPanel");
        auto* combo = control<QComboBox>("SearchCombo");
        // Both pictures come from the data folder's Bmps folder, compared after the same
        // conversion the icon gets.
        const QImage undo = argb(QImage(appDir() + QStringLiteral("/Bmps/Undo.bmp")));
        const QImage find = argb(QImage(appDir() + QStringLiteral("/Bmps/search16_h.bmp")));
        // The two pictures must differ, or the icon swap could not be seen.
        QVERIFY(!undo.isNull() && !find.isNull() && undo != find);
        QCOMPARE(argb(search->icon().pixmap(QSize(16, 16)).toImage()), find);

        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->geometry(), QRect(0, 36, 211, 277));
        // Focus may land on the combo box itself or on its line edit.
        QVERIFY(viewer()->focusWidget() == combo || viewer()->focusWidget() == combo->lineEdit());
        QCOMPARE(argb(search->icon().pixmap(QSize(16, 16)).toImage()), undo);

        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QCOMPARE(argb(search->icon().pixmap(QSize(16, 16)).toImage()), find);
    }

    // A data folder without the pictures (an installed copy keeps them with
    // the program) shows the program's own.
    void searchButtonWithMissingPictures()
    {
        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        auto* search = control<QToolButton>("SearchBtn");
        // With no Bmps in the data folder, the pictures are read from beside the test program.
        const QString programDir = QCoreApplication::applicationDirPath();
        const QImage undo = argb(QImage(programDir + QStringLiteral("/Bmps/Undo.bmp")));
        const QImage find = argb(QImage(programDir + QStringLiteral("/Bmps/search16_h.bmp")));
        QVERIFY(!undo.isNull() && !find.isNull());
        // Confirms that init left the pictures out for this test.
        QVERIFY(!QFile::exists(appDir() + QStringLiteral("/Bmps")));
        QCOMPARE(argb(search->icon().pixmap(QSize(16, 16)).toImage()), find);
        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(control<QFrame>("SearchPanel")->isVisible());
        QCOMPARE(argb(search->icon().pixmap(QSize(16, 16)).toImage()), undo);
    }

    void typingSelectsTopic_data()
    {
        // Columns: the row selected before typing, the text typed, and the row that must be
        // current afterwards.
        QTest::addColumn<int>("selectedBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectedAfter");

        QTest::newRow("lower case") << -1 << "printing f" << 9;
        QTest::newRow("capitals pick the first Printing topic") << 3 << "PRINTING" << 9;
        QTest::newRow("narrowing while typing") << -1 << "Printing S" << 12;
        // No prefix of 'zz' begins a caption, so the earlier selection stays.
        QTest::newRow("no caption begins so: unchanged") << 5 << "zz" << 5;
        QTest::newRow("no caption begins so, nothing selected") << -1 << "zz" << -1;
        // 'setting p' already selects topic 17; the final 'z' matches nothing and leaves that
        // selection.
        QTest::newRow("a match, then a miss keeps the match") << -1 << "setting pz" << 17;
    }

    void typingSelectsTopic()
    {
        QFETCH(int, selectedBefore);
        QFETCH(QString, typed);
        QFETCH(int, selectedAfter);

        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        QTest::mouseClick(control<QToolButton>("SearchBtn"), Qt::LeftButton);
        auto* list = control<QListWidget>("TopicList");
        list->setCurrentRow(selectedBefore);
        // keyClicks types one key at a time, so each growing prefix is looked up in turn.
        QTest::keyClicks(control<QComboBox>("SearchCombo")->lineEdit(), typed);
        QCOMPARE(list->currentRow(), selectedAfter);
        if (selectedAfter >= 0)
            QVERIFY(list->currentItem()->isSelected());
    }

    void enterKeepsTheTextInTheDropDown()
    {
        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        QTest::mouseClick(control<QToolButton>("SearchBtn"), Qt::LeftButton);
        auto* combo = control<QComboBox>("SearchCombo");
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("printing"));
        // Return adds the typed text to the drop-down as its one item.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("printing"));
    }

    void doubleClickOpensTopic_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("page");

        QTest::newRow("Printing Schedules") << 12 << "printing_schedules.htm";
        QTest::newRow("blanks in the file name") << 13 << "e-mail address list.htm";
        QTest::newRow("last topic") << 18 << "set_quillery_optns.htm";
    }

    void doubleClickOpensTopic()
    {
        QFETCH(int, topic);
        QFETCH(QString, page);

        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        QTest::mouseClick(control<QToolButton>("SearchBtn"), Qt::LeftButton);
        auto* list = control<QListWidget>("TopicList");
        list->setCurrentRow(topic);
        // Scrolling first puts the item on screen, so its rectangle gives a point that can be
        // clicked.
        list->scrollToItem(list->item(topic));
        const QPoint at = list->visualItemRect(list->item(topic)).center();
        // A double click as the mouse makes it: a click, then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // The double click records the topic's page in the globals and shows it.
        QCOMPARE(Globals().HelpPagePath, pagePath(page));
        QCOMPARE(shownFile(), pagePath(page));
        QCOMPARE(browser()->documentTitle(), pageTitle(pagePath(page)));
    }

    void listsTakeListColors()
    {
        // Colours are stored with red in the low byte, so 0x000000FF is red and 0x00FF0000 is
        // blue.
        Globals().ListColor = 0x000000FF; // red
        Globals().ListTextColor = 0x00FF0000; // blue
        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        QTest::mouseClick(control<QToolButton>("SearchBtn"), Qt::LeftButton);
        for (QWidget* w : {static_cast<QWidget*>(control<QListWidget>("TopicList")),
                           static_cast<QWidget*>(control<QComboBox>("SearchCombo")->lineEdit())}) {
            // Polishing first, so the palette checked is the one the widget will paint with.
            w->ensurePolished();
            QCOMPARE(w->palette().color(QPalette::Base), QColor(Qt::red));
            QCOMPARE(w->palette().color(QPalette::Text), QColor(Qt::blue));
        }
    }

    void dragPanel_data()
    {
        // Only a drop on the page moves the panel; drops on the toolbar, on the panel itself or
        // outside the window leave it where it started.
        QTest::addColumn<QString>("dropOn");
        QTest::addColumn<bool>("moves");

        QTest::newRow("the page") << "page" << true;
        QTest::newRow("the toolbar") << "toolbar" << false;
        QTest::newRow("the panel itself") << "panel" << false;
        QTest::newRow("outside the window") << "outside" << false;
    }

    void dragPanel()
    {
        QFETCH(QString, dropOn);
        QFETCH(bool, moves);

        help_->ShowHelpPage(QStringLiteral("Index.Htm"));
        QTest::mouseClick(control<QToolButton>("SearchBtn"), Qt::LeftButton);
        auto* panel = control<QFrame>("SearchPanel");
        const QPoint start = panel->pos();
        // The drop point is in the viewer's coordinates and is mapped into the panel's coordinates
        // for each mouse event.
        QPoint drop; // in the viewer's coordinates
        if (dropOn == "page")
            drop = QPoint(400, 300);
        else if (dropOn == "toolbar")
            drop = control<QFrame>("ToolBar1")->geometry().center();
        else if (dropOn == "panel")
            drop = panel->geometry().center();
        else
            drop = QPoint(-30, -30);

        // The panel is taken by its border, where no control covers it.
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(panel, panel->mapFrom(viewer(), drop));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFrom(viewer(), drop));
        // A panel that moves ends with its top-left corner at the drop point.
        QCOMPARE(panel->pos(), moves ? drop : start);
        QVERIFY(panel->isVisible());
    }

    void toolbarKeepsToTheRight()
    {
        help_->ShowHelpPage(QStringLiteral("select_current_address_book.htm"));
        auto* toolbar = control<QFrame>("ToolBar1");
        // The toolbar and back button sizes are fixed.
        QCOMPARE(toolbar->size(), QSize(104, 39));
        QCOMPARE(control<QToolButton>("BackBtn")->size(), QSize(23, 25));

        // A page shorter than the window has no scroll bar: 10 pixels in
        // from the window's right edge.
        viewer()->resize(800, 2000);
        QCoreApplication::processEvents();
        QVERIFY(!browser()->verticalScrollBar()->isVisible());
        QCOMPARE(toolbar->geometry(), QRect(800 - 10 - 104, 0, 104, 39));

        // A long page in a low window: the toolbar keeps clear of the scroll bar.
        viewer()->resize(600, 200);
        QCoreApplication::processEvents();
        QScrollBar* bar = browser()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        // The scroll bar's left edge, in the viewer's coordinates.
        const int barLeft = bar->mapTo(viewer(), QPoint(0, 0)).x();
        QVERIFY(barLeft < 600);
        // right() is the toolbar's last pixel, so right() + 1 is the first pixel after it; that
        // pixel must lie 10 pixels left of the scroll bar.
        QCOMPARE(toolbar->geometry().right() + 1, barLeft - 10);
    }
};

// A full QApplication is needed, since the tests create widgets and send them mouse and key
// events.
QTEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
