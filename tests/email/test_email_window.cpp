// The e-mail window and the quick address window, on the local mail folder.
#include "email/TEMail1.h"
#include "email/TMailAddr1.h"
#include "email/EMailDialogs.h"
#include "email/ZipArchive.h"
#include "app/Clock.h"
#include "app/Startup.h"
#include "mainwin/TAddrBook1.h"

#include "EMailTestSupport.h"
#include "LayoutChecks.h"
#include "ModalAnswer.h"
#include "TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <zip.h>

namespace {

// Casts the modal to QMessageBox and clicks the given standard button. If the cast fails, QVERIFY
// records the failure and returns from this helper only, so the calling test keeps running.
void press(QWidget* modal, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    box->button(which)->click();
}

// Gives back an empty string when the file cannot be opened, so a missing file fails the caller's
// comparison instead of stopping the run. The bytes are decoded as UTF-8.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Creates the parent folders first, so nested paths such as "My Pics/b.jpg" can be written. An
// existing file is truncated and replaced.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each private slot is one test case. QTest runs init before each case and cleanup after it, so
// every case starts with its own data folder and a fixed clock. opened_ collects the URLs that the
// desktop-services handler passes in. dir_ is owned and recreated for each case.
class TestEMailWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensInTheModeAsked();
    void receiveFillsTheTree();
    void selectingMessagesShowsThem();
    void sendCutsTheToText_data();
    void sendCutsTheToText();
    void zippedAndSingleAttachmentsAndTheLog();
    void deleteOnUnReadDeletesThatMessage();
    void receivedZipIsUnpackedAndListed();
    void hostileZipIsRefused();
    void logLinesAndAttachmentsAreDeletedAfterAQuestion();
    void toFieldListRules();
    void zipDialogNamesTheArchive();
    void quickAddressesOkSelectAndDelete();
    void quickAddressesSwitchOffTheMailClipboardCommands();
    void goOpensTheSelectedAddress();
    void windowsFitBoldType_data();
    void windowsFitBoldType();
    void logIsWrittenWhenTheProgramEndsWithTheWindowOpen();

public slots:
    // QDesktopServices::setUrlHandler calls this slot by its name string, so it must stay a public
    // slot with this signature.
    void openedUrl(const QUrl& url) { opened_ << url; }

private:
    void showAndReceive(TEMail1& w);
    QList<QUrl> opened_;
    // Created in init and deleted in cleanup; it is null between test cases.
    TempDataDir* dir_ = nullptr;
};

void TestEMailWindow::init()
{
    // Every Globals() path and the mail folder point into this fresh folder, so no case sees files
    // left by another.
    dir_ = new TempDataDir;
    resetGlobals(dir_->path());
    // A fixed time makes the dates that land in log lines and labels the same on every run.
    Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
}

void TestEMailWindow::cleanup()
{
    // An empty chooser replaces any chooser a case set, so its lambda, which captures that case's
    // locals, cannot outlive it.
    EMailDialogs::setFileChooser({});
    Clock::setFixed(QDateTime());
    // The temporary folder is deleted only after the clock is released, so nothing stamped during
    // teardown points into a folder that is already gone.
    delete dir_;
    dir_ = nullptr;
}

// The spy is attached before show() because showing the window starts a receive. A spy made
// afterwards could miss the finished signal. After that signal, the helper waits until isBusy() is
// false, so the next step never meets half-done mail work.
void TestEMailWindow::showAndReceive(TEMail1& w)
{
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 1, 10000);
    QTRY_VERIFY(!w.isBusy());
}

// The mode is read from Globals().EMailMode each time the window is shown. The second half reuses
// the same window after close() to prove the setting is read again on show, not only at
// construction.
void TestEMailWindow::opensInTheModeAsked()
{
    dropMail(dir_->path(), QStringLiteral("cur/1.a:2,S"), simpleMail("old@x", "Last one"));
    Globals().FromEMailAddress = QStringLiteral("me@home.org");
    Globals().EMailMode = QStringLiteral("S");
    TEMail1 w;
    showAndReceive(w);
    auto* mode = w.findChild<QToolButton*>(QStringLiteral("SRModeBtn"));
    QCOMPARE(mode->text(), QStringLiteral("Send Mode"));
    QVERIFY(mode->isChecked());
    QVERIFY(w.findChild<QToolButton*>(QStringLiteral("OpenAttBtn"))->isEnabled());
    // The receive that follows fills the fields with the mailbox's last message.
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), QStringLiteral("Last one"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Send and Receive EMail with Pictures"));
    w.close();

    // The same object is reopened in receive mode. The mode button is unchecked and adding
    // attachments is switched off.
    Globals().EMailMode = QStringLiteral("R");
    showAndReceive(w);
    QCOMPARE(mode->text(), QStringLiteral("Receive Mode"));
    QVERIFY(!mode->isChecked());
    QVERIFY(!w.findChild<QToolButton*>(QStringLiteral("OpenAttBtn"))->isEnabled());
    // No account: the status line says where mail comes from.
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("StatusText"))->text().isEmpty());
}

// The file names follow the Maildir convention. The message in cur with the ":2,S" flag counts as
// seen. The one in new, and the one in cur whose flags lack S, are unread, so UnRead holds 2 of
// the 3 InBox messages.
void TestEMailWindow::receiveFillsTheTree()
{
    dropMail(dir_->path(), QStringLiteral("cur/1.a:2,S"), simpleMail("old@x", "Seen one"));
    dropMail(dir_->path(), QStringLiteral("new/2.b"), simpleMail("\"Ann Lee\" <ann@x>", "New one"));
    dropMail(dir_->path(), QStringLiteral("cur/3.c:2,"), simpleMail("bob@x", "Unseen"));
    Globals().EMailMode = QStringLiteral("R");
    TEMail1 w;
    showAndReceive(w);
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("InBox"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("UnRead"));
    QCOMPARE(tree->topLevelItem(2)->text(0), QStringLiteral("Sent Messages"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
    // The quoted display name replaces the bare address in the tree text, in the form "name |
    // subject".
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Ann Lee | New one"));
    QCOMPARE(tree->topLevelItem(1)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(1)->child(1)->text(0), QStringLiteral("bob@x | Unseen"));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    // After receiving, the current item is the Sent Messages branch, yet the fields still show the
    // last mailbox message.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(2));
    // The last message of the mailbox is shown, with its date.
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), QStringLiteral("Unseen"));
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("bob@x"));
    // The To field holds the receiving address, not the sender shown in Text2.
    QCOMPARE(w.toText(), QStringLiteral("me@here"));
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label7"))->isVisibleTo(&w));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("Label7"))->text().isEmpty());
}

// Three messages are received. Selecting tree items changes the fields only when the item is a
// message, not a branch.
void TestEMailWindow::selectingMessagesShowsThem()
{
    dropMail(dir_->path(), QStringLiteral("cur/1.a:2,S"), simpleMail("a@x", "First"));
    dropMail(dir_->path(), QStringLiteral("cur/2.b:2,S"), simpleMail("b@x", "Second"));
    // The subject carries markup so that the test can check it is shown literally rather than
    // interpreted.
    dropMail(dir_->path(), QStringLiteral("new/3.c"), simpleMail("c@x", "<b>Third</b><script>x()</script>"));
    TEMail1 w;
    showAndReceive(w);
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    auto* subject = w.findChild<QLineEdit*>(QStringLiteral("Text3"));
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    QCOMPARE(subject->text(), QStringLiteral("Second"));
    // The text is shown as it came, as plain text.
    tree->setCurrentItem(tree->topLevelItem(0)->child(2));
    auto* text = w.findChild<QTextEdit*>(QStringLiteral("Text4"));
    // The body is compared as plain text. The tags survive as characters, which proves Text4 did
    // not render them as rich text.
    QCOMPARE(text->toPlainText().trimmed(), QStringLiteral("Text of <b>Third</b><script>x()</script>"));
    // A branch item leaves the message shown.
    tree->setCurrentItem(tree->topLevelItem(2));
    QCOMPARE(subject->text(), QStringLiteral("<b>Third</b><script>x()</script>"));
    // An unread item shows its own message.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    // The UnRead branch's first child is new/3.c. After a different message was selected, choosing
    // it brings "Third" back.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QCOMPARE(subject->text(), QStringLiteral("<b>Third</b><script>x()</script>"));
}

// Each row gives the To text and the number of messages that must appear in the Sent folder. The
// second row shows that splitting stops at the first empty piece, so "a@x;;b@y" sends only to a@x.
// The trailing semicolon adds nothing. The 120-address row shows there is no limit at 100.
void TestEMailWindow::sendCutsTheToText_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("messages");
    QTest::newRow("two") << "a@x;b@y" << 2;
    QTest::newRow("empty piece stops") << "a@x;;b@y" << 1;
    QTest::newRow("semicolon at the end") << "a@x;b@y;" << 2;
    QTest::newRow("nothing") << "" << 0;
    QString many;
    for (int i = 0; i < 120; ++i)
        many += QStringLiteral("r%1@x;").arg(i);
    QTest::newRow("more than a hundred") << many << 120;
}

void TestEMailWindow::sendCutsTheToText()
{
    QFETCH(QString, to);
    QFETCH(int, messages);
    Globals().EMailMode = QStringLiteral("S");
    TEMail1 w;
    showAndReceive(w);
    w.setToText(to);
    w.findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("Hello"));
    w.findChild<QTextEdit*>(QStringLiteral("Text4"))->setPlainText(QStringLiteral("Body"));
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    w.findChild<QToolButton*>(QStringLiteral("SendBtn"))->click();
    // With no recipients no finished signal is waited for. Only the busy flag is polled.
    if (messages > 0)
        QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 20000);
    QTRY_VERIFY(!w.isBusy());
    // Each recipient gets one file in Mail/Sent, so the file count equals the message count.
    QCOMPARE(sentFiles(dir_->path()).size(), messages);
    if (messages > 0) {
        const QString first = readAll(dir_->path() + QStringLiteral("/Mail/Sent/") + sentFiles(dir_->path()).first());
        QVERIFY(first.contains(QStringLiteral("Subject: Hello")));
    }
}

void TestEMailWindow::zippedAndSingleAttachmentsAndTheLog()
{
    const QString a = dir_->file(QStringLiteral("Pics/a.jpg"));
    const QString b = dir_->file(QStringLiteral("My Pics/b.jpg"));
    writeFile(a, QByteArray(5000, 'a'));
    writeFile(b, QByteArray(3000, 'b'));
    QStringList picks{a, b};
    // Each call hands back the next picked path: a first, then b. The QVERIFY sits in its own void
    // lambda because it returns without a value, which the QString-returning chooser lambda cannot
    // do. The empty filter is the one used when adding attachments.
    EMailDialogs::setFileChooser([&picks](QWidget*, const QString& filter, int*) {
        [&] { QVERIFY(filter.isEmpty()); }();
        return picks.takeFirst();
    });
    Globals().EMailMode = QStringLiteral("S");
    TEMail1 w;
    showAndReceive(w);
    auto* add = w.findChild<QToolButton*>(QStringLiteral("OpenAttBtn"));
    add->click();
    add->click();
    auto* list = w.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    QCOMPARE(list->count(), 2);
    w.setToText(QStringLiteral("r1@x;r2@x;r3@x"));
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    w.findChild<QToolButton*>(QStringLiteral("SendBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 20000);
    // One archive beside the first file, named after it, with both files.
    const QString archive = dir_->file(QStringLiteral("Pics/a.Zip"));
    QStringList names;
    QString error;
    QVERIFY2(ZipArchive::extract(archive, dir_->file(QStringLiteral("check")), &names, &error), qPrintable(error));
    QCOMPARE(names, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    QCOMPARE(sentFiles(dir_->path()).size(), 3);
    // Every one of the 3 messages carries exactly one attachment, the archive.
    for (const QString& file : sentFiles(dir_->path())) {
        const QString raw = readAll(dir_->path() + QStringLiteral("/Mail/Sent/") + file);
        QCOMPARE(raw.count(QStringLiteral("filename=")), 1);
        QVERIFY(raw.contains(QStringLiteral("a.Zip")));
    }
    // Six log lines, file by file, recipients in order; the files stay listed.
    auto* log = w.findChild<QListWidget*>(QStringLiteral("ListBox2"));
    // The log has 2 files × 3 recipients = 6 lines, grouped by file, then by recipient in To
    // order. Rows 0–2 are a.jpg for r1..r3, and rows 3–5 are b.jpg.
    QCOMPARE(log->count(), 6);
    QVERIFY(log->item(0)->text().startsWith(a + QStringLiteral(" - r1@x - ")));
    QVERIFY(log->item(2)->text().startsWith(a + QStringLiteral(" - r3@x - ")));
    QVERIFY(log->item(3)->text().startsWith(b + QStringLiteral(" - r1@x - ")));
    QCOMPARE(list->count(), 2);

    // One by one: each message carries both files.
    w.findChild<QCheckBox*>(QStringLiteral("CHKOMITZIP"))->setChecked(true);
    w.setToText(QStringLiteral("r4@x"));
    w.findChild<QToolButton*>(QStringLiteral("SendBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 2, 20000);
    QCOMPARE(sentFiles(dir_->path()).size(), 4);
    QCOMPARE(log->count(), 8);
    bool found = false;
    for (const QString& file : sentFiles(dir_->path())) {
        const QString raw = readAll(dir_->path() + QStringLiteral("/Mail/Sent/") + file);
        if (raw.contains(QStringLiteral("r4@x"))) {
            found = true;
            QCOMPARE(raw.count(QStringLiteral("filename=")), 2);
            // Both a quoted and an unquoted filename parameter are accepted.
            QVERIFY(raw.contains(QStringLiteral("\"b.jpg\"")) || raw.contains(QStringLiteral("=b.jpg")));
        }
    }
    QVERIFY(found);

    // Closing writes the log whole, lines ended by CR LF.
    w.close();
    // The log file is written when the window closes: all 8 lines, each ended by CR LF, in the
    // same order as the list.
    const QString file = readAll(dir_->file(QStringLiteral("EMail.Log")));
    QCOMPARE(file.count(QStringLiteral("\r\n")), 8);
    QVERIFY(file.startsWith(a + QStringLiteral(" - r1@x - ")));
}

// Only new/2.b is unread, so the UnRead branch holds just that message, and deleting from there
// must remove exactly that file.
void TestEMailWindow::deleteOnUnReadDeletesThatMessage()
{
    dropMail(dir_->path(), QStringLiteral("cur/1.a:2,S"), simpleMail("a@x", "Keep A"));
    dropMail(dir_->path(), QStringLiteral("new/2.b"), simpleMail("b@x", "Delete B"));
    dropMail(dir_->path(), QStringLiteral("cur/3.c:2,S"), simpleMail("c@x", "Keep C"));
    TEMail1 w;
    showAndReceive(w);
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QCOMPARE(tree->topLevelItem(1)->childCount(), 1);
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QString question;
    answerNextModal([&question](QWidget* modal) {
        question = qobject_cast<QMessageBox*>(modal)->text();
        press(modal, QMessageBox::Yes);
    });
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    QTest::keyClick(tree, Qt::Key_Delete);
    // The question joins the sender and the subject with no separator between them.
    QCOMPARE(question, QStringLiteral("Do You want to Delete the Message - b@xDelete B?"));
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 10000);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(1)->childCount(), 0);
    QVERIFY(QFile::exists(dir_->file(QStringLiteral("Mail/cur/1.a:2,S"))));
    QVERIFY(QFile::exists(dir_->file(QStringLiteral("Mail/cur/3.c:2,S"))));
    // new and cur together keep 2 files, so only the selected message's file was removed.
    QCOMPARE(QDir(dir_->file(QStringLiteral("Mail/new"))).entryList(QDir::Files).size()
                 + QDir(dir_->file(QStringLiteral("Mail/cur"))).entryList(QDir::Files).size(),
             2);

    // No: nothing goes.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    // After No, no mail work starts, so a short wait lets any queued event run before the count is
    // checked again.
    answerNextModal([](QWidget* modal) { press(modal, QMessageBox::No); });
    QTest::keyClick(tree, Qt::Key_Delete);
    QTest::qWait(50);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
}

// The received archive is saved under Attachments and unpacked into a sibling folder named after
// it without its extension. The attachment list then shows the entry names.
void TestEMailWindow::receivedZipIsUnpackedAndListed()
{
    // A zip of two files, made the way the window sends them.
    writeFile(dir_->file(QStringLiteral("src/one.jpg")), "one");
    writeFile(dir_->file(QStringLiteral("src/two.txt")), "two");
    QString error;
    QVERIFY(ZipArchive::make(dir_->file(QStringLiteral("src/photos.zip")),
                             {dir_->file(QStringLiteral("src/one.jpg")), dir_->file(QStringLiteral("src/two.txt"))},
                             &error));
    QFile zip(dir_->file(QStringLiteral("src/photos.zip")));
    QVERIFY(zip.open(QIODevice::ReadOnly));
    // The archive bytes are attached under the name photos.zip to a mail dropped into new.
    dropMail(dir_->path(), QStringLiteral("new/9.z"), mailWithAttachment("Photos", "photos.zip", zip.readAll()));
    TEMail1 w;
    showAndReceive(w);
    auto* list = w.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("one.jpg"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("two.txt"));
    const QString zipPath = w.findChild<QLineEdit*>(QStringLiteral("Text5"))->text();
    QVERIFY2(zipPath.startsWith(dir_->path() + QStringLiteral("/Attachments/")), qPrintable(zipPath));
    QVERIFY(zipPath.endsWith(QStringLiteral("/photos.zip")));
    const QString folder = QFileInfo(zipPath).path() + QStringLiteral("/photos");
    QCOMPARE(readAll(folder + QStringLiteral("/one.jpg")), QStringLiteral("one"));
    // The status label ends with " - Attachments - " once the archive has been unpacked.
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label7"))->text().endsWith(QStringLiteral(" - Attachments - ")));
}

// The archive is built with libzip directly so that an entry name containing "../" can be written
// at all.
void TestEMailWindow::hostileZipIsRefused()
{
    // An archive whose entry climbs out of its folder, sent under a name that
    // tries the same. The data folder stands in a folder of the test's own, so
    // that what climbs out would be seen there (and nothing else on the
    // machine can be mistaken for it).
    QTemporaryDir outer;
    QVERIFY(outer.isValid());
    const QString appDir = outer.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(appDir));
    // The data folder moves into outer/data, so anything written one level up would land inside
    // outer and be caught by the last check.
    Globals().AppDir = appDir;
    QByteArray evil;
    {
        const QString path = dir_->file(QStringLiteral("e.zip"));
        int code = 0;
        zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        QVERIFY(archive);
        // sizeof payload − 1 leaves out the terminating NUL. A freep of 0 tells libzip not to free
        // this static buffer.
        static const char payload[] = "payload";
        zip_source_t* source = zip_source_buffer(archive, payload, sizeof payload - 1, 0);
        // ZIP_FL_ENC_RAW stores the name bytes as given.
        QVERIFY(zip_file_add(archive, "../../x", source, ZIP_FL_ENC_RAW) >= 0);
        QVERIFY(zip_close(archive) == 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        evil = f.readAll();
        f.close();
        // The archive file is removed so that its bytes reach the window only through the mail.
        QFile::remove(path);
    }
    dropMail(appDir, QStringLiteral("new/9.e"), mailWithAttachment("Evil", "../../evil.zip", evil));
    QString shown;
    answerNextModal([&shown](QWidget* modal) {
        shown = qobject_cast<QMessageBox*>(modal)->text();
        press(modal, QMessageBox::Ok);
    });
    TEMail1 w;
    showAndReceive(w);
    // The refusal arrives as a message box, answered with Ok. Its text is polled because it may
    // show after the finished signal.
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(QStringLiteral("leaves its folder")), qPrintable(shown));
    // Saved inside the program's own folder under its bare name; nothing
    // unpacked anywhere.
    const QString zipPath = w.findChild<QLineEdit*>(QStringLiteral("Text5"))->text();
    // The "../../" in the attachment name is dropped: the archive is saved as evil.zip under
    // appDir/Attachments.
    QVERIFY2(zipPath.startsWith(appDir + QStringLiteral("/Attachments/")), qPrintable(zipPath));
    QVERIFY(zipPath.endsWith(QStringLiteral("/evil.zip")));
    QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("ListBox1"))->count(), 0);
    QVERIFY(!QFile::exists(QFileInfo(zipPath).path() + QStringLiteral("/x")));
    QVERIFY(!QFile::exists(appDir + QStringLiteral("/x")));
    QVERIFY(!QFile::exists(outer.filePath(QStringLiteral("x"))));
    QVERIFY(!QFile::exists(outer.filePath(QStringLiteral("evil.zip"))));
    // outer must still contain only "data", so nothing was written beside the data folder.
    QCOMPARE(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data"});
}

// The log is preloaded with two CR LF lines. EMLogBtn swaps which list is visible, the log
// (ListBox2) or the attachments (ListBox1), and starts with the attachments.
void TestEMailWindow::logLinesAndAttachmentsAreDeletedAfterAQuestion()
{
    writeFile(dir_->file(QStringLiteral("EMail.Log")), "line one\r\nline two\r\n");
    writeFile(dir_->file(QStringLiteral("f.txt")), "f");
    EMailDialogs::setFileChooser([this](QWidget*, const QString&, int*) { return dir_->file(QStringLiteral("f.txt")); });
    Globals().EMailMode = QStringLiteral("S");
    TEMail1 w;
    showAndReceive(w);
    auto* log = w.findChild<QListWidget*>(QStringLiteral("ListBox2"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    QCOMPARE(log->count(), 2);
    QVERIFY(!log->isVisibleTo(&w));
    // The first press of the toggle shows the log.
    w.findChild<QToolButton*>(QStringLiteral("EMLogBtn"))->click();
    QVERIFY(log->isVisibleTo(&w));
    QVERIFY(!list->isVisibleTo(&w));
    log->setCurrentRow(0);
    QString question;
    answerNextModal([&question](QWidget* modal) {
        question = qobject_cast<QMessageBox*>(modal)->text();
        press(modal, QMessageBox::Yes);
    });
    QTest::keyClick(log, Qt::Key_Delete);
    // The question quotes the selected log line.
    QCOMPARE(question, QStringLiteral("Do You want to Delete the EMail Log - line one?"));
    QCOMPARE(log->count(), 1);

    w.findChild<QToolButton*>(QStringLiteral("EMLogBtn"))->click();
    QVERIFY(list->isVisibleTo(&w));
    w.findChild<QToolButton*>(QStringLiteral("OpenAttBtn"))->click();
    QCOMPARE(list->count(), 1);
    list->setCurrentRow(0);
    answerNextModal([&question](QWidget* modal) {
        question = qobject_cast<QMessageBox*>(modal)->text();
        press(modal, QMessageBox::No);
    });
    QTest::keyClick(list, Qt::Key_Delete);
    // The attachment question quotes the full path. No leaves the list unchanged.
    QCOMPARE(question, QStringLiteral("Do You want to Delete the Attachment - ") + dir_->file(QStringLiteral("f.txt"))
                           + QStringLiteral("?"));
    QCOMPARE(list->count(), 1);

    w.close();
    // On close the log is rewritten from the list, so only the remaining line stays in the file.
    QCOMPARE(readAll(dir_->file(QStringLiteral("EMail.Log"))), QStringLiteral("line two\r\n"));
}

// AutoToEMail1..4 seed the To list. Slot 2 is unset and slot 4 holds only spaces, so just 2
// addresses enter.
void TestEMailWindow::toFieldListRules()
{
    Globals().AutoToEMail1 = QStringLiteral("ann@x.org");
    Globals().AutoToEMail3 = QStringLiteral("bob@y.org");
    Globals().AutoToEMail4 = QStringLiteral("   ");
    Globals().EMailMode = QStringLiteral("S");
    TEMail1 w;
    showAndReceive(w);
    // Closing and showing again must not add the seeded addresses a second time.
    w.close();
    showAndReceive(w);
    QCOMPARE(w.toList(), (QStringList{QStringLiteral("ann@x.org"), QStringLiteral("bob@y.org")}));

    // Enter adds a new address once, in any letter case.
    auto* to = w.findChild<QComboBox*>(QStringLiteral("CMBTOADR"));
    w.setToText(QStringLiteral("ANN@X.ORG"));
    // Enter adds the To text to the list only when no entry matches it ignoring case. An empty
    // text adds nothing.
    QTest::keyClick(to->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.toList().size(), 2);
    w.setToText(QStringLiteral("cy@z.org"));
    QTest::keyClick(to->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.toList().size(), 3);
    QCOMPARE(w.toText(), QStringLiteral("cy@z.org"));
    w.setToText(QString());
    QTest::keyClick(to->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.toList().size(), 3);

    // Add All appends what the To text does not name yet.
    w.setToText(QStringLiteral("BOB@y.org"));
    w.findChild<QToolButton*>(QStringLiteral("AllToBtn"))->click();
    QCOMPARE(w.toText(), QStringLiteral("BOB@y.org;ann@x.org;cy@z.org"));
    // Both calls give 3, the list size here, whether the text is absent or matches the last entry
    // in another case.
    QCOMPARE(w.FindRecipient(QStringLiteral("9999")), 3);
    QCOMPARE(w.FindRecipient(QStringLiteral("CY@Z.ORG")), 3);
}

void TestEMailWindow::zipDialogNamesTheArchive()
{
    QString seenFilter;
    EMailDialogs::setFileChooser([&seenFilter](QWidget*, const QString& filter, int*) {
        seenFilter = filter;
        return QStringLiteral("/out/pack");
    });
    Globals().EMailMode = QStringLiteral("S");
    TEMail1 w;
    showAndReceive(w);
    auto* zipField = w.findChild<QLineEdit*>(QStringLiteral("Text5"));
    // A double click on Text5 opens the chooser with the zip filter. A returned path without an
    // extension gets ".Zip" added: "/out/pack" becomes "/out/pack.Zip".
    QTest::mouseDClick(zipField, Qt::LeftButton);
    QCOMPARE(seenFilter, QStringLiteral("Zip Files|*.Zip|All Files|*.*"));
    QCOMPARE(zipField->text(), QStringLiteral("/out/pack.Zip"));
}

// The address window is linked to the mail window through setMailWindow, so Select and a double
// click write into its To text.
void TestEMailWindow::quickAddressesOkSelectAndDelete()
{
    Globals().EMailMode = QStringLiteral("S");
    TEMail1 mail;
    showAndReceive(mail);
    TMailAddr1 w;
    w.setMailWindow(&mail);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("EMail Address Book"));
    auto* name = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* address = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    auto* ok = w.findChild<QPushButton*>(QStringLiteral("OKBtn1"));
    QCOMPARE(list->count(), 0);
    name->setText(QStringLiteral("Ann Lee"));
    address->setText(QStringLiteral("ann@x.org"));
    ok->click();
    const QString file = dir_->file(QStringLiteral("MailAddr.MLS"));
    // OK writes the whole list to MailAddr.MLS, one "name | address" line per entry, each ended by
    // CR LF.
    QCOMPARE(readAll(file), QStringLiteral("Ann Lee | ann@x.org\r\n"));
    // The same in other letter case is not added again; the file is written.
    QFile::remove(file);
    name->setText(QStringLiteral("ANN LEE"));
    ok->click();
    QCOMPARE(list->count(), 1);
    QCOMPARE(readAll(file), QStringLiteral("Ann Lee | ann@x.org\r\n"));
    name->setText(QStringLiteral("Bob"));
    address->setText(QStringLiteral("bob@y.org"));
    ok->click();
    QCOMPARE(list->count(), 2);

    // A click gives the name and the address back as typed.
    list->setCurrentRow(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(address->text(), QStringLiteral("ann@x.org"));

    // Select: into a blank To text alone, then after a ";", never twice.
    auto* select = w.findChild<QPushButton*>(QStringLiteral("SelectBtn"));
    mail.setToText(QString());
    select->click();
    QCOMPARE(mail.toText(), QStringLiteral("ann@x.org"));
    QVERIFY(mail.toList().contains(QStringLiteral("ann@x.org")));
    // A case-only duplicate is not appended by Select.
    address->setText(QStringLiteral("ANN@x.org"));
    select->click();
    QCOMPARE(mail.toText(), QStringLiteral("ann@x.org"));
    address->setText(QStringLiteral("bob@y.org"));
    select->click();
    QCOMPARE(mail.toText(), QStringLiteral("ann@x.org;bob@y.org"));
    // A double click appends even an address already there.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(mail.toText(), QStringLiteral("ann@x.org;bob@y.org;ann@x.org"));

    // Delete asks, then removes the line from the list only.
    list->setCurrentRow(1);
    QString question;
    answerNextModal([&question](QWidget* modal) {
        question = qobject_cast<QMessageBox*>(modal)->text();
        press(modal, QMessageBox::Yes);
    });
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(question, QStringLiteral("Do You want to Delete the EMail Address - Bob | bob@y.org?"));
    QCOMPARE(list->count(), 1);
    // Delete removed Bob from the list but not from the file. Cancel hides the window, and showing
    // it again reloads both lines.
    w.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    QVERIFY(!w.isVisible());
    w.show();
    QCOMPARE(list->count(), 2);

    // Add on the e-mail window fills the two fields with the shown sender.
    dropMail(dir_->path(), QStringLiteral("new/5.s"), simpleMail("\"Cy Young\" <cy@z.org>", "Hi"));
    QSignalSpy done(&mail, &TEMail1::mailWorkFinished);
    mail.findChild<QToolButton*>(QStringLiteral("RecvBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 10000);
    // setAddressWindow links the mail window back to this address window. AddrAddBtn then fills
    // the name and address fields from the sender of the message just received.
    mail.setAddressWindow(&w);
    mail.findChild<QToolButton*>(QStringLiteral("AddrAddBtn"))->click();
    QCOMPARE(name->text(), QStringLiteral("Cy Young"));
    QCOMPARE(address->text(), QStringLiteral("cy@z.org"));
}

// When the address window is active, the mail window's Copy1, Cut1 and Paste1 actions are off.
// They come back when the mail window is active again. QTRY is used because activation is
// delivered through events.
void TestEMailWindow::quickAddressesSwitchOffTheMailClipboardCommands()
{
    TEMail1 mail;
    showAndReceive(mail);
    TMailAddr1 w;
    w.setMailWindow(&mail);
    w.show();
    QApplication::setActiveWindow(&w);
    QTRY_VERIFY(!mail.findChild<QAction*>(QStringLiteral("Copy1"))->isEnabled());
    QVERIFY(!mail.findChild<QAction*>(QStringLiteral("Cut1"))->isEnabled());
    QVERIFY(!mail.findChild<QAction*>(QStringLiteral("Paste1"))->isEnabled());
    QApplication::setActiveWindow(&mail);
    QTRY_VERIFY(mail.findChild<QAction*>(QStringLiteral("Copy1"))->isEnabled());
}

void TestEMailWindow::goOpensTheSelectedAddress()
{
    // Every https URL opened through QDesktopServices goes to openedUrl, so nothing leaves the
    // test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openedUrl");
    TEMail1 w;
    showAndReceive(w);
    auto* text = w.findChild<QTextEdit*>(QStringLiteral("Text4"));
    text->setPlainText(QStringLiteral("See  https://example.org/a?b=1  today"));
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(32, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    w.findChild<QToolButton*>(QStringLiteral("GoBtn"))->click();
    QCOMPARE(opened_, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a?b=1"))});
    // The handler is removed so later cases do not route into this object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestEMailWindow::windowsFitBoldType_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mode");
    QTest::newRow("e-mail, send mode") << "TEMail1" << "S";
    QTest::newRow("e-mail, receive mode") << "TEMail1" << "R";
    QTest::newRow("quick addresses") << "TMailAddr1" << "S";
}

// Each row builds one window with bold type switched on and checks, through the layout macros,
// that its layout fits and can shrink. The mail window is checked only after its first receive, so
// the content the receive fills in is laid out.
void TestEMailWindow::windowsFitBoldType()
{
    QFETCH(QString, window);
    QFETCH(QString, mode);
    Globals().UseBoldType = true;
    Globals().EMailMode = mode;
    // The unique_ptr owns whichever window was built and deletes it at the end of the case.
    std::unique_ptr<QWidget> w;
    if (window == QStringLiteral("TEMail1")) {
        auto* mail = new TEMail1;
        w.reset(mail);
        showAndReceive(*mail);
    } else {
        w = std::make_unique<TMailAddr1>();
        w->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY_LAYOUT(w.get());
    QVERIFY_LAYOUT_SHRUNK(w.get());
}

// The program ends with the e-mail window open: the log is written as when
// the window is closed.
void TestEMailWindow::logIsWrittenWhenTheProgramEndsWithTheWindowOpen()
{
    writeFile(dir_->file(QStringLiteral("EMail.Log")), "line one\r\nline two\r\n");
    // createWindows builds the program's main address-book window, together with its mail window,
    // on the test data folder.
    std::unique_ptr<TAddrBook1> main = createWindows(dir_->path(), nullptr);
    main->show();
    QVERIFY(main->startedUp());
    auto* w = qobject_cast<TEMail1*>(main->window(QStringLiteral("TEMail1")));
    QVERIFY(w);
    QSignalSpy done(w, &TEMail1::mailWorkFinished);
    // The SendEMail1 action on the main window shows the mail window, which then receives.
    main->findChild<QAction*>(QStringLiteral("SendEMail1"))->trigger();
    QTRY_VERIFY(w->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 1, 10000);
    auto* log = w->findChild<QListWidget*>(QStringLiteral("ListBox2"));
    QCOMPARE(log->count(), 2);
    w->findChild<QToolButton*>(QStringLiteral("EMLogBtn"))->click();
    log->setCurrentRow(0);
    answerNextModal([](QWidget* modal) { press(modal, QMessageBox::Yes); });
    QTest::keyClick(log, Qt::Key_Delete);
    QCOMPARE(log->count(), 1);

    // Closing the main window hides the mail window and writes the log just as closing it would,
    // leaving only "line two".
    main->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(readAll(dir_->file(QStringLiteral("EMail.Log"))), QStringLiteral("line two\r\n"));
}

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestEMailWindow)
#include "test_email_window.moc"
