/*
 * Runs the whole program on a temporary data folder and drives its report windows as a user would.
 * The windows are made at start-up and reached through the main window's actions, with the main
 * window's status line watched throughout. init fixes the clock and sends printing to PDF files
 * only, so each printout's file name is known in advance. A test fills tables with SQL before
 * start(), which creates and shows the windows. It then presses OK once to preview the selection
 * in a grid and again to print. The resulting files in the Printouts folder are read back to check
 * their pages and texts.
 */
#include "../records/RecordTestSupport.h"
#include "LayoutChecks.h"
#include "PdfReadBack.h"
#include "app/Clock.h"
#include "app/Startup.h"
#include "mainwin/StatusProgress.h"
#include "mainwin/TAddrBook1.h"
#include "reports/PrintTarget.h"
#include "reports/TAddrRept1.h"
#include "reports/TLablRept1.h"
#include "reports/TNoteRept1.h"
#include "reports/TSchdRept1.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

using namespace recordtest;

// The report windows inside the whole program, on a real database file:
// made at start-up, shown by the main window's report commands, previewing
// on the first OK and printing on the second into a PDF file (the tests
// never print on paper).
class TestReportWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // Owns every program window; cleanup drops it before the data folder.
    std::unique_ptr<TAddrBook1> main;

    // Must follow init, and any rows a test wants read at start-up must already be in the tables.
    void start()
    {
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
    }

    void addAddress(const QString& book, const QString& last, const QString& first, const QString& city = "Salem")
    {
        // State and zip are fixed, so only book, names and city vary between rows.
        exec(*dir, "INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, CITY, STATE, ZIP) VALUES (?, ?, ?, ?, 'OR', '97301')",
             {book, last, first, city});
    }

    // Triggers a main-window action by its object name and returns the first child window of type
    // T, or null if there is none. A hidden window only gives a warning, so callers check
    // visibility themselves where it matters.
    template <typename T> T* shown(const char* action)
    {
        trigger(main.get(), action);
        T* w = main->findChild<T*>();
        if (w && !w->isVisible())
            qWarning("%s did not show its window", action);
        return w;
    }

    QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }

    // "Name 001, Pat" to "Name NNN, Pat" in the book "Family".
    void addNumbered(int count)
    {
        // The recursive CTE yields 1..count, one row each, and %03d pads to three digits. Past 999
        // the numbers grow wider, so "Name 1000" sorts before "Name 101" by bytes.
        exec(*dir, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, CITY, STATE, ZIP) "
                   "SELECT 'Family', printf('Name %03d', i), 'Pat', 'Salem', 'OR', '97301' FROM n",
             {count});
    }

    QString statusText() const { return main->findChild<QLabel*>("StatusMessage")->text(); }

    QStringList printouts() const
    {
        // Only .pdf files, sorted by name, so a later clock time lists last.
        return QDir(dir->file("Printouts")).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
        // With the clock fixed, every printout is stamped 2024-03-05 09.15.30 in its file name.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 15, 30)));
        // Nothing reaches a printer; every job writes a file.
        PrintTarget::setFileOutputOnly(true);
    }
    void cleanup()
    {
        // Some tests drop these delays to 0. They are static, so they are set back here or the
        // next test would inherit them.
        PrintTarget::setProgressDelay(1000);
        StatusProgress::setDelay(1000);
        main.reset();
        dir.reset();
        Clock::setFixed(QDateTime());
    }

    void registeredAtStartUpAndShownByTheReportCommands()
    {
        start();
        const QStringList registered = main->registeredWindows();
        const QStringList order{"TSelAdbk1", "TAddrRept1", "TSchdRept1", "TNoteRept1", "TLablRept1", "TFrmLetr1"};
        // Each name must be registered and come before the next one. The last name is checked only
        // as a successor.
        for (int i = 0; i + 1 < order.size(); ++i)
            QVERIFY(registered.indexOf(order[i]) >= 0
                    && registered.indexOf(order[i]) < registered.indexOf(order[i + 1]));
        // The four report windows in the middle of the list all start hidden.
        for (const QString& name : order.mid(1, 4))
            QVERIFY(!main->window(name)->isVisible());

        // Each report command sets the shared AddressReportMode and shows the same window: A for
        // the list, F for form letters, L for labels.
        auto* report = shown<TAddrRept1>("NameandAddressList1");
        QVERIFY(report->isVisible());
        QCOMPARE(Globals().AddressReportMode, QString("A"));
        QCOMPARE(report->windowTitle(), QString("Name and Address Report"));
        QVERIFY(report->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(child<QLabel>(report, "Label4")->isHidden());
        // Another mode while the window is open brings the letter choice.
        shown<TAddrRept1>("PrintFormLetter1");
        QCOMPARE(Globals().AddressReportMode, QString("F"));
        QVERIFY(!child<QComboBox>(report, "CMBFORMLETR")->isHidden());
        shown<TAddrRept1>("PrintAddressLabels1");
        QCOMPARE(Globals().AddressReportMode, QString("L"));
        QVERIFY(child<QComboBox>(report, "CMBFORMLETR")->isHidden());
        report->close();
        QVERIFY(!report->isVisible());
        // The toolbar button reopens the closed window in list mode.
        main->findChild<QAbstractButton*>("TReptBtn")->click();
        QVERIFY(report->isVisible());
        QCOMPARE(Globals().AddressReportMode, QString("A"));

        QCOMPARE(shown<TSchdRept1>("PrintSchedule1")->windowTitle(), QString("Print Schedules"));
        QCOMPARE(shown<TNoteRept1>("PrintClipNotes1")->windowTitle(), QString("Print Notes"));
        QCOMPARE(shown<TLablRept1>("SetUpLabels1")->windowTitle(), QString("Set Up Labels to Print"));
    }

    void booksFromTheTreeAndTypes()
    {
        exec(*dir, "INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Smith-Jones', 'In-laws'), ('Family', 'Kin')");
        exec(*dir, "INSERT INTO AddrType (TPTYPE) VALUES ('Friend'), ('Business')");
        start();
        auto* report = shown<TAddrRept1>("NameandAddressList1");
        auto* books = child<QComboBox>(report, "CMBADDRBOOK");
        QStringList names;
        for (int i = 0; i < books->count(); ++i)
            names << books->itemText(i);
        // Books are listed by name and the first is chosen; types likewise start at the first by
        // name.
        QCOMPARE(names, QStringList({"Family", "Smith-Jones"}));
        QCOMPARE(books->currentText(), QString("Family"));
        auto* types = child<QComboBox>(report, "CMBTYPE");
        QCOMPARE(types->count(), 2);
        QCOMPARE(types->currentText(), QString("Business"));
    }

    void previewThenPrintTheList()
    {
        addAddress("Family", "O'Brien", "Pat");
        addAddress("Family", "Adams", "Ann");
        addAddress("Work", "Oakes", "Bo");
        start();
        auto* report = shown<TAddrRept1>("NameandAddressList1");
        // Edit1 and Edit2 bound the last names. In the statement, "O'" has its quote doubled and
        // "P" becomes the upper bound "Pz".
        child<QComboBox>(report, "CMBADDRBOOK")->setEditText("Family");
        typeInto(report, "Edit1", "O'");
        typeInto(report, "Edit2", "P");
        child<QRadioButton>(report, "RDCITY")->click();
        QVERIFY(!child<QRadioButton>(report, "RDLAST")->isChecked());

        QPushButton* ok = button(report, "OKBtn");
        // The first OK previews: the grid replaces the choices and OK turns into Print.
        ok->click();
        QCOMPARE(ok->text(), QString("Print"));
        QVERIFY(report->grid()->isVisible());
        QCOMPARE(report->sqlText(),
                 QString("SELECT [ADBOOKID],[LASTNAME],[FIRSTNAME],[ADDRESS1],[CITY],[STATE],[COUNTRY],[ZIP],[ZIPEXT],"
                         "[SALUTATION],[HOMEPHONE],[BUSIPHONE],[CARPHONE],[ADEMAIL1] FROM Addresses WHERE ADBOOKID = "
                         "'Family' AND LASTNAME >= 'O''' AND LASTNAME <= 'Pz' ORDER BY [CITY] ASC "));
        // The tester checks the grid model's consistency for the rest of the test.
        QAbstractItemModelTester tester(report->grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(report->grid()->model()->rowCount(), 1);
        QCOMPARE(report->grid()->model()->index(0, 1).data().toString(), QString("O'Brien"));
        QCOMPARE(report->grid()->model()->headerData(1, Qt::Horizontal).toString(), QString("LASTNAME"));

        // The second OK prints and goes back to the choices with both buttons usable.
        ok->click();
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(report->grid()->isHidden());
        QVERIFY(ok->isEnabled());
        QVERIFY(button(report, "CancelBtn")->isEnabled());
        const QStringList files = printouts();
        // The file is named after the job and the fixed clock time.
        QCOMPARE(files, QStringList({"Print Names and Addresses 2024-03-05 09.15.30.pdf"}));
        const QString path = dir->file("Printouts/" + files.first());
        QVERIFY(main->findChild<QLabel*>("StatusMessage")->text().contains(QDir::toNativeSeparators(path)));
        const pdfreadback::Document doc = pdfreadback::read(path);
        QCOMPARE(doc.pages, 1);
        QVERIFY(doc.textsOn(1).contains("O'Brien,"));
        QVERIFY(!doc.textsOn(1).contains("Oakes,"));

        // The same job again gets a file of its own.
        ok->click();
        ok->click();
        // Same clock time, yet a second file appears next to the first.
        QCOMPARE(printouts().size(), 2);
    }

    // The grid reads what it shows from the selection itself: every row of
    // every book, each cell as the cursor's text of it (an empty first name
    // blank), a second preview the new rows, and nothing once the window
    // closes and the selection with it.
    void previewShowsEveryRowAsTheSelectionReadsIt()
    {
        addAddress("Family", "Adams", "Ann");
        addAddress("Work", "Oakes", "");
        // Brown's FIRSTNAME is left NULL, which the grid shows as empty text.
        exec(*dir, "INSERT INTO Addresses (ADBOOKID, LASTNAME) VALUES ('Work', 'Brown')");
        start();
        auto* report = shown<TAddrRept1>("NameandAddressList1");
        child<QCheckBox>(report, "CHKALLBKS")->setChecked(true);
        QPushButton* ok = button(report, "OKBtn");
        ok->click();
        QAbstractItemModel* grid = report->grid()->model();
        QAbstractItemModelTester tester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TableCursor& rows = report->selection();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->columnCount(), rows.fieldCount());
        QStringList lastNames;
        for (int r = 0; r < grid->rowCount(); ++r) {
            // Record numbers start at 1, grid rows at 0.
            rows.setRecNo(r + 1);
            for (int c = 0; c < grid->columnCount(); ++c)
                QCOMPARE(grid->index(r, c).data().toString(), rows.field(c).asString());
            lastNames << grid->index(r, 1).data().toString();
        }
        QCOMPARE(lastNames, QStringList({"Adams", "Brown", "Oakes"}));
        QCOMPARE(grid->index(1, 2).data().toString(), QString()); // Brown has no first name

        // Cancel in preview returns to the choices with the selection still open. The next OK
        // re-reads it, and the same model shows the new rows.
        button(report, "CancelBtn")->click();
        child<QCheckBox>(report, "CHKALLBKS")->setChecked(false);
        child<QComboBox>(report, "CMBADDRBOOK")->setEditText("Family");
        ok->click();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->index(0, 1).data().toString(), QString("Adams"));

        // Closing the window closes the selection, and the model drops every row and column.
        report->close();
        QVERIFY(!rows.isActive());
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(grid->columnCount(), 0);
    }

    // A selection that takes a while says in the main window's status bar
    // how many rows it has read (here at once instead of after a second), and
    // the line goes once the grid shows them: every row, in the statement's
    // order, whatever the mode.
    void longSelectionShowsItsProgress_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("name list") << "NameandAddressList1";
        QTest::newRow("labels") << "PrintAddressLabels1";
        QTest::newRow("form letters") << "PrintFormLetter1";
    }
    void longSelectionShowsItsProgress()
    {
        QFETCH(QString, action);
        // 2100 numbered rows plus Adams make 2101. Progress is reported at 1024 and 2048; 3072 is
        // never reached.
        addNumbered(2100);
        addAddress("Work", "Adams", "Ann");
        start();
        // Once the window is exposed, the label repaints on each change, so the filter sees every
        // text.
        QVERIFY(QTest::qWaitForWindowExposed(main.get())); // repainted at once from then on
        // Progress shows from the first count instead of after a second.
        StatusProgress::setDelay(0);
        auto* report = shown<TAddrRept1>(qPrintable(action));
        child<QCheckBox>(report, "CHKALLBKS")->setChecked(true);

        // What the status line shows each time it is painted.
        struct PaintedTexts : QObject
        {
            QStringList texts;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                const QString text = static_cast<QLabel*>(watched)->text();
                // Records each non-empty text as it is painted, skipping a repeat of the last one.
                // Returning false lets the label still paint.
                if (event->type() == QEvent::Paint && !text.isEmpty() && (texts.isEmpty() || texts.last() != text))
                    texts << text;
                return false;
            }
        } painted;
        main->findChild<QLabel*>("StatusMessage")->installEventFilter(&painted);
        button(report, "OKBtn")->click();
        main->findChild<QLabel*>("StatusMessage")->removeEventFilter(&painted);

        QCOMPARE(painted.texts, QStringList({"Name and Address Report: reading the selected rows: 1024",
                                             "Name and Address Report: reading the selected rows: 2048"}));
        // The progress line is cleared once the grid is filled.
        QCOMPARE(statusText(), QString());
        QAbstractItemModel* grid = report->grid()->model();
        QStringList expected{"Adams"};
        for (int i = 1; i <= 2100; ++i)
            expected << QString::asprintf("Name %03d", i);
        // Byte order puts Adams (Work) first, since 'A' is below 'N', and "Name 2100" before "Name
        // 999".
        std::sort(expected.begin(), expected.end()); // the statement compares the bytes
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r)
            shown << grid->index(r, 1).data().toString();
        QCOMPARE(shown, expected);
        QCOMPARE(grid->index(0, 0).data().toString(), QString("Work"));
        QCOMPARE(grid->index(1, 0).data().toString(), QString("Family"));
    }

    void cancelAndClose()
    {
        start();
        auto* report = shown<TAddrRept1>("NameandAddressList1");
        button(report, "OKBtn")->click();
        QVERIFY(report->grid()->isVisible());
        button(report, "CancelBtn")->click();
        QVERIFY(report->isVisible());
        QVERIFY(report->grid()->isHidden());
        QCOMPARE(button(report, "OKBtn")->text(), QString("OK"));
        QVERIFY(report->selection().isActive()); // the query stays open
        button(report, "CancelBtn")->click();
        QVERIFY(!report->isVisible());
        QVERIFY(!report->selection().isActive());
        QVERIFY(printouts().isEmpty());
    }

    void printFailureSaysWhyAndRestoresTheButtons()
    {
        addAddress("Family", "Adams", "Ann");
        start();
        // A file stands where the printouts folder would be made.
        QFile plug(dir->file("Printouts"));
        QVERIFY(plug.open(QIODevice::WriteOnly));
        plug.close();
        auto* report = shown<TAddrRept1>("NameandAddressList1");
        QPushButton* ok = button(report, "OKBtn");
        ok->click();
        // While the job runs (here: while it says why it failed) OK and
        // Cancel cannot be pressed.
        QString message;
        bool buttonsOffMeanwhile = false;
        // Handles the next modal window only. It records the box text and whether both report
        // buttons were off while the box was up, then closes it.
        answerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            message = box ? box->text() : QString("not a message box");
            buttonsOffMeanwhile = !ok->isEnabled() && !button(report, "CancelBtn")->isEnabled();
            modal->close();
        });
        ok->click();
        QVERIFY2(message.contains("Printouts"), qPrintable(message));
        QVERIFY(buttonsOffMeanwhile);
        QVERIFY(ok->isEnabled());
        QVERIFY(button(report, "CancelBtn")->isEnabled());
        QCOMPARE(ok->text(), QString("OK"));
    }

    // A long job shows its progress over the report window and can be
    // cancelled from it: by its Cancel button, by Escape or by closing it.
    // The job is then dropped as it reaches its next page: no printout is
    // left, no error box comes up, and the window prints again afterwards.
    void longPrintCanBeCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Cancel button") << "button" << false;
        QTest::newRow("Escape, bold type") << "escape" << true;
        QTest::newRow("window closed") << "close" << false;
    }
    void longPrintCanBeCancelled()
    {
        QFETCH(QString, how);
        QFETCH(bool, bold);
        addNumbered(200); // four pages of the list
        start();
        Globals().UseBoldType = bold;
        // The progress window at the first page break instead of after a second.
        PrintTarget::setProgressDelay(0);
        auto* report = shown<TAddrRept1>("NameandAddressList1");
        child<QCheckBox>(report, "CHKALLBKS")->setChecked(true);
        QPushButton* ok = button(report, "OKBtn");
        ok->click();
        QCOMPARE(report->grid()->model()->rowCount(), 200);

        // Any other modal window (an error box) is noted and closed.
        QStringList others;
        // Lets the progress window be and closes any other modal window, noting its name.
        ModalAnswerer boxes([&](QWidget* modal) {
            if (modal->objectName() == QLatin1String("PrintProgress"))
                return;
            others << modal->objectName();
            modal->close();
        });
        struct Seen
        {
            QString caption, job, page;
            bool overTheReport = false;
            bool reportButtonsOff = false;
            // Starts non-empty, so a watcher that never ran fails the empty check below.
            QStringList layoutFaults{"not seen"};
            bool boldType = false;
        };
        // Posted now, so delivered when the job first lets its progress
        // window take events: at the start of page 2.
        const auto watchProgress = [&](Seen& seen, bool cancel) {
            // The report is the timer's context, so a closed report drops the call. seen is held
            // by reference and outlives both clicks.
            QTimer::singleShot(0, report, [&seen, cancel, how, report, ok, this] {
                QWidget* progress = QApplication::activeModalWidget();
                if (!progress || progress->objectName() != QLatin1String("PrintProgress"))
                    return;
                seen.caption = progress->windowTitle();
                seen.job = child<QLabel>(progress, "JobLabel")->text();
                seen.page = child<QLabel>(progress, "PageLabel")->text();
                // The progress window must be a visible child of the report, modal to that window
                // only.
                seen.overTheReport = progress->parentWidget() == report && progress->isVisible()
                                     && progress->windowModality() == Qt::WindowModal;
                seen.reportButtonsOff = !ok->isEnabled() && !button(report, "CancelBtn")->isEnabled();
                seen.layoutFaults = LayoutChecks::layoutFaults(progress);
                seen.boldType = child<QLabel>(progress, "JobLabel")->font().bold();
                if (!cancel)
                    return;
                if (how == "button")
                    button(progress, "CancelBtn")->click();
                else if (how == "escape")
                    QTest::keyClick(progress->focusWidget() ? progress->focusWidget() : progress, Qt::Key_Escape);
                else
                    progress->close();
            });
        };
        Seen cancelled;
        watchProgress(cancelled, true);
        ok->click();
        QCOMPARE(cancelled.caption, QString("Printing"));
        QCOMPARE(cancelled.job, QString("Print Names and Addresses"));
        QCOMPARE(cancelled.page, QString("Page 2"));
        QVERIFY(cancelled.overTheReport);
        QVERIFY(cancelled.reportButtonsOff);
        QVERIFY2(cancelled.layoutFaults.isEmpty(), qPrintable(cancelled.layoutFaults.join('\n')));
        QCOMPARE(cancelled.boldType, bold);
        QVERIFY(printouts().isEmpty());
        QVERIFY2(statusText().contains("printing cancelled"), qPrintable(statusText()));
        QVERIFY(!statusText().contains("printed to"));
        QVERIFY(report->isVisible());
        QVERIFY(ok->isEnabled());
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(!report->findChild<QWidget*>("PrintProgress"));

        // Printed again and left to run, the whole list comes out.
        Seen uncancelled;
        watchProgress(uncancelled, false);
        // The cancelled job left the choices shown, so it takes a preview and then a print.
        ok->click();
        ok->click();
        QCOMPARE(uncancelled.page, QString("Page 2"));
        // Only this run's file exists, so the cancelled job left nothing behind.
        QCOMPARE(printouts(), QStringList({"Print Names and Addresses 2024-03-05 09.15.30.pdf"}));
        const pdfreadback::Document doc = pdfreadback::read(dir->file("Printouts/" + printouts().first()));
        QCOMPARE(doc.pages, 4);
        QVERIFY(doc.textsOn(1).contains("001,"));
        QVERIFY(doc.textsOn(4).contains("200,"));
        QVERIFY(statusText().contains("printed to"));
        QVERIFY(!report->findChild<QWidget*>("PrintProgress"));
        // An error box would have been answered while the job waited on it.
        QCOMPARE(others, QStringList());
    }

    void labelsUseTheSetupFile()
    {
        for (int i = 1; i <= 3; ++i)
            addAddress("Family", QString("Last%1").arg(i), "Ann");
        QFile file(dir->file("LablSet.Ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lines are columns 1 and rows 2; the test expects "x" and the missing fourth line
        // both to end as 2.
        file.write("1\r\n2\r\nx\r\n");
        file.close();
        start();
        auto* report = shown<TAddrRept1>("PrintAddressLabels1");
        child<QCheckBox>(report, "CHKALLBKS")->click();
        button(report, "OKBtn")->click();
        button(report, "OKBtn")->click();
        QCOMPARE(report->labelLayout().LabelColumns, 1);
        QCOMPARE(report->labelLayout().LabelRows, 2);
        QCOMPARE(report->labelLayout().LabelShiftRight, 2);
        QCOMPARE(report->labelLayout().LabelShiftDown, 2);
        QCOMPARE(printouts(), QStringList({"Print Names and Address Labels 2024-03-05 09.15.30.pdf"}));
        const pdfreadback::Document doc = pdfreadback::read(dir->file("Printouts/" + printouts().first()));
        // Three labels at one column by two rows, two a page, fill two pages.
        QCOMPARE(doc.pages, 2); // two labels a page
    }

    void formLettersPrintTheChosenLetter()
    {
        addAddress("Family", "Smith", "John");
        // FrmLtrSemiC 1 gives Alpha a colon after the name, and 0 gives Beta a comma. The list is
        // sorted, so Alpha comes first.
        exec(*dir, "INSERT INTO FormLetter (FrmLtrName, FrmLtrSal, FrmLtrSalFmt, FrmLtrSemiC, FrmLtrMemo) VALUES "
                   "('Beta', 'Howdy', 'First Name', 0, 'Beta body'), ('Alpha', 'Dear', 'First Name', 1, 'Alpha body')");
        start();
        auto* report = shown<TAddrRept1>("PrintFormLetter1");
        child<QCheckBox>(report, "CHKALLBKS")->click();
        auto* letters = child<QComboBox>(report, "CMBFORMLETR");
        QCOMPARE(letters->count(), 2);
        QCOMPARE(letters->currentText(), QString("Alpha"));
        QPushButton* ok = button(report, "OKBtn");
        ok->click();
        QVERIFY(letters->isHidden());
        ok->click();
        QVERIFY(!letters->isHidden());
        pdfreadback::Document doc = pdfreadback::read(dir->file("Printouts/" + printouts().value(0)));
        QVERIFY(doc.textsOn(1).contains("John:"));
        QVERIFY(doc.textsOn(1).contains("Alpha"));

        // Picking the other letter prints that one.
        letters->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, so the user's pick is emitted by hand.
        emit letters->activated(1);
        // A later time gives the second file a name that sorts last, so printouts().last() is it.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 16, 0)));
        ok->click();
        ok->click();
        QCOMPARE(printouts().size(), 2);
        doc = pdfreadback::read(dir->file("Printouts/" + printouts().last()));
        QVERIFY(doc.textsOn(1).contains("Howdy"));
        QVERIFY(doc.textsOn(1).contains("John,"));
    }

    void scheduleReport()
    {
        // The doubled quote stores "Mary's", which sorts before "Work" and is chosen first.
        exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Mary''s', 'Her plans'), ('Work', 'Job')");
        exec(*dir, "INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
                   "VALUES ('Mary''s', '20240305', '9:00 Am', 'Dentist'), ('Work', '20240305', '8:00 Am', 'Meeting')");
        start();
        auto* report = shown<TSchdRept1>("PrintSchedule1");
        auto* choice = child<QComboBox>(report, "CMBSCHEDULE");
        QCOMPARE(choice->currentText(), QString("Mary's"));
        QPushButton* ok = button(report, "OKBtn");
        ok->click();
        QCOMPARE(report->grid()->model()->rowCount(), 1);
        ok->click();
        const pdfreadback::Document doc = pdfreadback::read(dir->file("Printouts/" + printouts().value(0)));
        QCOMPARE(printouts().value(0), QString("Print Schedule - Mary's 2024-03-05 09.15.30.pdf"));
        QVERIFY(doc.textsOn(1).contains("Dentist"));
        QVERIFY(!doc.textsOn(1).contains("Meeting"));

        // A blank schedule selects nothing: printing says so and starts no job.
        choice->setEditText(" ");
        ok->click();
        QCOMPARE(report->grid()->model()->rowCount(), 0);
        // Records each message box. QTRY waits, since the box may come up after click returns.
        Boxes boxes;
        ok->click();
        QTRY_COMPARE(boxes.seen().size(), 1);
        QVERIFY2(boxes.seen().first().contains("could not be opened"), qPrintable(boxes.seen().first()));
        QCOMPARE(printouts().size(), 1);
        QVERIFY(ok->isEnabled());
    }

    void notesReportGathersEachNoteOnce()
    {
        exec(*dir, "INSERT INTO NoteBook (NoteBookName, NoteBookDesc, NoteBookMemo) VALUES "
                   "('Work', 'Work notes', 'w'), ('Shopping', 'Shop list', 's'), ('Recipes', 'Food', 'r')");
        start();
        auto* report = shown<TNoteRept1>("PrintClipNotes1");
        auto* notes = child<QComboBox>(report, "CMBNOTES");
        auto* list = child<QListWidget>(report, "ListBox2");
        QCOMPARE(notes->currentText(), QString("Recipes"));
        QCOMPARE(list->count(), 0);
        // The list is sorted Recipes, Shopping, Work. Picking Shopping twice still gathers it
        // once, so two entries remain.
        for (int index : {1, 2, 1}) {
            notes->setCurrentIndex(index);
            emit notes->activated(index);
        }
        QCOMPARE(list->count(), 2);
        // Recipes stays out of the statement but still names the printout.
        notes->setCurrentIndex(0); // shown, not gathered
        QPushButton* ok = button(report, "OKBtn");
        ok->click();
        QCOMPARE(report->sqlText(),
                 QString("SELECT [NoteBookName],[NoteBookDesc],[NoteBookIcon],[NoteBookMemo],[DateCreated] FROM "
                         "NoteBook WHERE NoteBookName = 'Shopping' OR NoteBookName = 'Work' ORDER BY [NoteBookName] ASC "));
        QCOMPARE(report->grid()->model()->rowCount(), 2);
        ok->click();
        QCOMPARE(printouts(), QStringList({"Print Notes - Recipes 2024-03-05 09.15.30.pdf"}));
        const pdfreadback::Document doc = pdfreadback::read(dir->file("Printouts/" + printouts().first()));
        QVERIFY(doc.textsOn(1).contains("Shop"));
        QVERIFY(!doc.textsOn(1).contains("Food"));
        // Shown again, the gathered list starts empty.
        report->close();
        // Shown again through the main window, the gathered list starts over.
        main->showWindow("TNoteRept1");
        QCOMPARE(list->count(), 0);
    }

    void labelSetupChecks_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The four fields are columns 1–3, rows 1–40, then spaces 0–40 across and down. They are
        // checked in that order; the first failure is reported and its edit gets the focus.
        QTest::newRow("columns 0") << QStringList{"0", "16", "2", "2"} << "Number of Columns must be between 1 and 3. " << "Edit1";
        QTest::newRow("columns 4") << QStringList{"4", "16", "2", "2"} << "Number of Columns must be between 1 and 3. " << "Edit1";
        QTest::newRow("rows 0") << QStringList{"3", "0", "2", "2"} << "Number of Rows must be between 1 and 40. " << "Edit2";
        QTest::newRow("rows 41") << QStringList{"3", "41", "2", "2"} << "Number of Rows must be between 1 and 40. " << "Edit2";
        QTest::newRow("right 41") << QStringList{"3", "16", "41", "2"}
                                  << "Number of Horizontal Spaces must be between 0 and 40. " << "Edit3";
        QTest::newRow("down 41") << QStringList{"3", "16", "2", "41"}
                                 << "Number of Vertical Spaces must be between 0 and 40. " << "Edit4";
        QTest::newRow("the first failure wins") << QStringList{"3", "99", "41", "41"}
                                                << "Number of Rows must be between 1 and 40. " << "Edit2";
        QTest::newRow("not a number") << QStringList{"3", "", "2", "2"} << "'' is not a valid whole number." << "Edit2";
        QTest::newRow("zeros accepted") << QStringList{"1", "1", "0", "0"} << "" << "";
    }
    void labelSetupChecks()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // A known file beforehand shows that a failed check leaves it untouched.
        QFile before(dir->file("LablSet.Ini"));
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("3\r\n16\r\n2\r\n2\r\n");
        before.close();
        start();
        auto* setup = shown<TLablRept1>("SetUpLabels1");
        QCOMPARE(setup->focusWidget(), child<QWidget>(setup, "Edit1"));
        const char* edits[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
        for (int i = 0; i < 4; ++i)
            child<QLineEdit>(setup, edits[i])->setText(texts[i]);
        Boxes boxes;
        button(setup, "OKBtn")->click();
        QFile file(dir->file("LablSet.Ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        if (message.isEmpty()) {
            QVERIFY(!setup->isVisible());
            // On success each field is written on its own CRLF line and the window closes.
            QCOMPARE(saved, (texts.join("\r\n") + "\r\n").toUtf8());
            QVERIFY(boxes.seen().isEmpty());
            return;
        }
        // The box text carries the "Error! |" prefix before the message.
        QTRY_COMPARE(boxes.seen(), QStringList({"Error! |" + message}));
        QVERIFY(setup->isVisible());
        QCOMPARE(setup->focusWidget()->objectName(), focus);
        QCOMPARE(saved, QByteArray("3\r\n16\r\n2\r\n2\r\n"));
    }

    void labelSetupReadsTheFileEachTimeItIsShown()
    {
        start();
        auto* setup = shown<TLablRept1>("SetUpLabels1");
        QCOMPARE(textOf(setup, "Edit1"), QString("3")); // no file: the start texts
        QCOMPARE(textOf(setup, "Edit2"), QString("16"));
        setup->close();
        QFile file(dir->file("LablSet.Ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only two lines, so the space fields stay empty when shown.
        file.write("2\r\n10\r\n");
        file.close();
        shown<TLablRept1>("SetUpLabels1");
        QCOMPARE(textOf(setup, "Edit1"), QString("2"));
        QCOMPARE(textOf(setup, "Edit2"), QString("10"));
        QCOMPARE(textOf(setup, "Edit3"), QString());
        QCOMPARE(textOf(setup, "Edit4"), QString());
        // Cancel keeps the file as it is.
        button(setup, "CancelBtn")->click();
        QVERIFY(!setup->isVisible());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("2\r\n10\r\n"));
    }

    void helpPages_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("page");
        QTest::newRow("name and address report") << "TAddrRept1" << "name_and_address_reports.htm";
        QTest::newRow("schedules") << "TSchdRept1" << "printing_schedules.htm";
        QTest::newRow("notes") << "TNoteRept1" << "printing_clip_board_information.htm";
        QTest::newRow("label setup") << "TLablRept1" << "printing_name_and_address_labels.htm";
    }
    void helpPages()
    {
        QFETCH(QString, window);
        QFETCH(QString, page);
        start();
        main->showWindow(window);
        button(main->window(window), "HelpBtn")->click();
        // Help is looked up by page, and only the end of the path is checked.
        QVERIFY2(Globals().HelpPagePath.endsWith("/" + page), qPrintable(Globals().HelpPagePath));
        QVERIFY(main->window(window)->isVisible()); // help leaves the window open
    }

    void windowsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("bold");
        // Each window is checked in regular and in bold type.
        for (bool bold : {false, true}) {
            const char* type = bold ? "bold" : "regular";
            QTest::newRow(qPrintable(QString("list, %1").arg(type))) << "TAddrRept1" << "A" << bold;
            QTest::newRow(qPrintable(QString("form letters, %1").arg(type))) << "TAddrRept1" << "F" << bold;
            QTest::newRow(qPrintable(QString("schedules, %1").arg(type))) << "TSchdRept1" << "" << bold;
            QTest::newRow(qPrintable(QString("notes, %1").arg(type))) << "TNoteRept1" << "" << bold;
            QTest::newRow(qPrintable(QString("label setup, %1").arg(type))) << "TLablRept1" << "" << bold;
        }
    }
    void windowsFitTheirTexts()
    {
        QFETCH(QString, window);
        QFETCH(QString, mode);
        QFETCH(bool, bold);
        start();
        Globals().UseBoldType = bold;
        // The mode is set before showing, so the address window lays out for list or letters.
        Globals().AddressReportMode = mode;
        QWidget* w = main->window(window);
        main->showWindow(window);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY_LAYOUT(w);
        // The preview grid in place of the choices.
        if (auto* ok = w->findChild<QPushButton*>("OKBtn"); ok && window != "TLablRept1") {
            ok->click();
            QVERIFY_LAYOUT(w);
        }
        QVERIFY_LAYOUT_SHRUNK(w);
        w->close();
    }
};

// Widgets are made, so a full GUI application is needed.
QTEST_MAIN(TestReportWindows)
#include "test_report_windows.moc"
