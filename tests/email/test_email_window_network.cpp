// The e-mail window on real mail servers on 127.0.0.1 that CTest starts for this test
// (tests/email/mail-servers): the account set up in the data folder, the password asked
// in the window's own dialog, the mail sent and received through the window.
#include "email/MailAccount.h"
#include "email/NetworkMailService.h"
#include "email/TEMail1.h"

#include "EMailTestSupport.h"
#include "MailServers.h"
#include "PersonAtTheWindow.h"
#include "TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

// Runs TEMail1 end to end against the local mail servers that MailServers loads, while a
// PersonAtTheWindow object answers each password dialog with the passwords it was given and
// records the dialogs, problems, keyring offers and message boxes it saw. initTestCase stops
// everything if the servers cannot be loaded; init empties the mailbox, writes the servers'
// account into a fresh temporary data folder and forgets any held password; cleanup deletes that
// folder. Each test builds a window, shows it through showAndReceive, and then reads the outcome
// from named child widgets, the status label and the server journal. checkUsable is the shared
// proof that a failed operation left the window idle.
class TestEMailWindowNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sendMakesOneMessagePerRecipient();
    void receiveFillsTheTreeFromTheServer();
    void certificateIsCheckedAgainstTheAccountsCa_data();
    void certificateIsCheckedAgainstTheAccountsCa();
    void wrongPasswordIsAskedAgain();
    void declinedPasswordLeavesTheWindowUsable();
    void withoutAKeyringThePasswordIsAskedEveryRun();
    void deadServerTimesOutAndTheWindowStaysUsable_data();
    void deadServerTimesOutAndTheWindowStaysUsable();
    void malformedMessageIsShown();

private:
    // Shows the window and waits for the receive that showing starts.
    void showAndReceive(TEMail1& w);
    void checkUsable(TEMail1& w);
    // Both look the child up by object name on each call. The tests read received messages as
    // children of the tree's top-level items.
    QTreeWidget* tree(TEMail1& w) { return w.findChild<QTreeWidget*>(QStringLiteral("TreeView1")); }
    QString status(TEMail1& w) { return w.findChild<QLabel*>(QStringLiteral("StatusText"))->text(); }

    // Loaded once for the whole run and reused by every test; deliver, journal and emptyMailbox
    // all act on the same running servers.
    MailServers servers_;
    // Owned here: created in init and deleted in cleanup, so each test gets its own data folder.
    TempDataDir* dir_ = nullptr;
};

void TestEMailWindowNetwork::initTestCase()
{
    // A failure in initTestCase makes QtTest skip every test function, so no test runs against
    // servers that are not there.
    QVERIFY2(servers_.load(), "the mail servers are not running (QUILLERY_MAIL_SERVERS)");
}

void TestEMailWindowNetwork::init()
{
    QString error;
    // Emptied before each test so that counts such as "2 messages, 2 unread." reflect only what
    // this test delivered or sent.
    QVERIFY2(servers_.emptyMailbox(&error), qPrintable(error));
    dir_ = new TempDataDir;
    resetGlobals(dir_->path());
    // Writes the servers' own account, with its CA file, so a plain receive works; tests that need
    // another port, timeout or no CA overwrite it before building their window.
    QVERIFY(writeMailAccount(dir_->path(), servers_.account(), nullptr));
    // Every test starts as a new run: no password held yet.
    NetworkMailService::forgetPassword(servers_.account());
}

void TestEMailWindowNetwork::cleanup()
{
    delete dir_;
    // Reset so that nothing holds a pointer to a folder that is already deleted.
    dir_ = nullptr;
}

void TestEMailWindowNetwork::showAndReceive(TEMail1& w)
{
    // The spy must exist before show(), because showing starts the receive and its finished signal
    // could otherwise be emitted unseen.
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 1, 30000);
    // The finished signal alone is not enough: the window is also required to have left its busy
    // state before the test inspects it.
    QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 30000);
}

// Nothing is left waiting: no busy cursor, no progress line or Cancel button, the
// commands are there and the fields take typing.
void TestEMailWindowNetwork::checkUsable(TEMail1& w)
{
    QVERIFY(!w.isBusy());
    // isVisibleTo(&w) judges visibility relative to the window, so the check holds whether or not
    // the window itself is on screen.
    QVERIFY(!w.findChild<QWidget*>(QStringLiteral("CancelMailBtn"))->isVisibleTo(&w));
    QVERIFY(!w.findChild<QWidget*>(QStringLiteral("ProgressBar1"))->isVisibleTo(&w));
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(w.findChild<QToolButton*>(QStringLiteral("RecvBtn"))->isEnabled());
    QVERIFY(w.findChild<QToolButton*>(QStringLiteral("SRModeBtn"))->isEnabled());
    auto* subject = w.findChild<QLineEdit*>(QStringLiteral("Text3"));
    // Clearing first and typing through real key events proves the field accepts input, which
    // setText would not show.
    subject->clear();
    QTest::keyClicks(subject, QStringLiteral("typed"));
    QCOMPARE(subject->text(), QStringLiteral("typed"));
}

void TestEMailWindowNetwork::sendMakesOneMessagePerRecipient()
{
    PersonAtTheWindow person({servers_.password()});
    // Set before the window is built, so the window starts with the sender address and the "S"
    // mode from the shared globals.
    Globals().EMailMode = QStringLiteral("S");
    Globals().FromEMailAddress = QStringLiteral("me@example.test");
    TEMail1 w;
    showAndReceive(w);
    // The single dialog belongs to the sign-on made by the receive that showing started.
    QCOMPARE(person.passwordDialogs, 1);
    // Taken before sending so only the journal lines this send adds are compared.
    const qsizetype before = servers_.journal().size();
    // Two addresses separated by a semicolon; each must produce its own journal line with exactly
    // one recipient.
    w.setToText(QStringLiteral("a@x.test;b@y.test"));
    w.findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("For both"));
    w.findChild<QTextEdit*>(QStringLiteral("Text4"))->setPlainText(QStringLiteral("One text, two messages."));
    // A new spy, created after showAndReceive, so a count of 1 means the send alone has finished.
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    w.findChild<QToolButton*>(QStringLiteral("SendBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 30000);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
    QCOMPARE(status(w), QStringLiteral("Sent to 2 recipients."));
    // The password of the sign-on served the sending too.
    QCOMPARE(person.passwordDialogs, 1);
    const QList<QByteArray> lines = servers_.journal().mid(before);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).contains("\"rcpt_tos\": [\"a@x.test\"]"), lines.at(0).constData());
    QVERIFY2(lines.at(1).contains("\"rcpt_tos\": [\"b@y.test\"]"), lines.at(1).constData());
    QVERIFY(lines.at(0).contains("\"mail_from\": \"me@example.test\""));
    // The first message is checked to have gone out over TLS.
    QVERIFY(lines.at(0).contains("\"tls\": true"));

    // Both arrived in the mailbox, and a receive through the window lists them.
    QSignalSpy received(&w, &TEMail1::mailWorkFinished);
    w.findChild<QToolButton*>(QStringLiteral("RecvBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(received.count() == 1, 30000);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
    // Both sent messages were delivered to the test mailbox, so the receive counts 2, both still
    // unread.
    QCOMPARE(status(w), QStringLiteral("2 messages, 2 unread."));
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 2);
    // A tree line reads as "sender | subject"; here the sender has no display name, so the address
    // is shown.
    QCOMPARE(tree(w)->topLevelItem(0)->child(0)->text(0), QStringLiteral("me@example.test | For both"));
}

void TestEMailWindowNetwork::receiveFillsTheTreeFromTheServer()
{
    // deliver returns an empty string on success and an error text otherwise, which QCOMPARE would
    // print.
    QCOMPARE(servers_.deliver("From: \"Ann Lee\" <ann@x.test>\r\nTo: me@x.test\r\nSubject: First\r\n\r\none\r\n",
                              "me@x.test"),
             QString());
    QCOMPARE(servers_.deliver("From: bob@x.test\r\nTo: me@x.test\r\nSubject: Second\r\n\r\ntwo\r\n", "me@x.test"),
             QString());
    PersonAtTheWindow person({servers_.password()});
    Globals().EMailMode = QStringLiteral("R");
    TEMail1 w;
    showAndReceive(w);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
    QCOMPARE(person.passwordDialogs, 1);
    // One dialog shown, and it carried no problem text because nothing had been refused yet.
    QCOMPARE(person.problems, QStringList{QString()});
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 2);
    // A sender with a display name is listed by that name rather than by the address.
    QCOMPARE(tree(w)->topLevelItem(0)->child(0)->text(0), QStringLiteral("Ann Lee | First"));
    QCOMPARE(tree(w)->topLevelItem(1)->childCount(), 2);
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), QStringLiteral("Second"));
    // Selecting a message fills the address, subject and body fields from it; the address field
    // gets the bare address without the display name.
    tree(w)->setCurrentItem(tree(w)->topLevelItem(1)->child(0));
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("ann@x.test"));
    QCOMPARE(w.findChild<QTextEdit*>(QStringLiteral("Text4"))->toPlainText().trimmed(), QStringLiteral("one"));

    // A second showing in the same run signs on with the password held in memory.
    w.close();
    // Closing and showing again starts another receive; the dialog count staying at 1 shows the
    // password held in memory was used.
    showAndReceive(w);
    QCOMPARE(person.passwordDialogs, 1);
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 2);
    // Nothing of it reached the data folder.
    for (const QString& name : QDir(dir_->path()).entryList(QDir::Files)) {
        QFile file(dir_->file(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(servers_.password().toUtf8()), qPrintable(name));
    }
}

void TestEMailWindowNetwork::certificateIsCheckedAgainstTheAccountsCa_data()
{
    QTest::addColumn<bool>("withCa");
    // With the system store only, the local servers' certificate must be rejected.
    QTest::newRow("the system's store only") << false;
    QTest::newRow("the servers' CA in the account") << true;
}

void TestEMailWindowNetwork::certificateIsCheckedAgainstTheAccountsCa()
{
    QFETCH(bool, withCa);
    QCOMPARE(servers_.deliver("From: a@x.test\r\nSubject: Behind TLS\r\n\r\nx\r\n", "me@x.test"), QString());
    MailAccount account = servers_.account();
    if (!withCa)
        account.caFile.clear();
    QVERIFY(writeMailAccount(dir_->path(), account, nullptr));
    PersonAtTheWindow person({servers_.password()});
    TEMail1 w;
    showAndReceive(w);
    if (withCa) {
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
        QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
    } else {
        // Exactly one box, naming the untrusted certificate; the tree stays empty and the window
        // must still be idle and usable.
        QCOMPARE(person.boxes.size(), 1);
        QVERIFY2(person.boxes.at(0).contains(QStringLiteral("certificate cannot be trusted")),
                 qPrintable(person.boxes.at(0)));
        QVERIFY(status(w).contains(QStringLiteral("certificate")));
        QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 0);
        checkUsable(w);
    }
}

void TestEMailWindowNetwork::wrongPasswordIsAskedAgain()
{
    QCOMPARE(servers_.deliver("From: a@x.test\r\nSubject: Kept\r\n\r\nx\r\n", "me@x.test"), QString());
    // Answers are given in order: the wrong one first, then the right one.
    PersonAtTheWindow person({QStringLiteral("not-the-password"), servers_.password()});
    TEMail1 w;
    showAndReceive(w);
    QCOMPARE(person.passwordDialogs, 2);
    // problems holds one entry per dialog: empty for the first, the refusal for the second.
    QCOMPARE(person.problems.size(), 2);
    QVERIFY(person.problems.at(0).isEmpty());
    QVERIFY2(person.problems.at(1).contains(QStringLiteral("refused the user name or password")),
             qPrintable(person.problems.at(1)));
    // The refusal text must not echo the password that was typed.
    QVERIFY(!person.problems.at(1).contains(QStringLiteral("not-the-password")));
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
    // The receive asked for went on with the right password.
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), QStringLiteral("Kept"));
}

void TestEMailWindowNetwork::declinedPasswordLeavesTheWindowUsable()
{
    QCOMPARE(servers_.deliver("From: a@x.test\r\nSubject: Still there\r\n\r\nx\r\n", "me@x.test"), QString());
    // Built outside the block so it outlives the first PersonAtTheWindow; a second one then
    // answers the dialogs of the later receive.
    TEMail1 w;
    {
        PersonAtTheWindow person({QStringLiteral("wrong-once")}); // then Cancel
        showAndReceive(w);
        // Two dialogs: the wrong password, then the one the person cancels once it has no answers
        // left.
        QCOMPARE(person.passwordDialogs, 2);
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
    }
    QVERIFY(status(w).contains(QStringLiteral("no password was given")));
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 0);
    checkUsable(w);
    // Nothing was lost on the server; the next receive asks again and gets it.
    PersonAtTheWindow later({servers_.password()});
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    w.findChild<QToolButton*>(QStringLiteral("RecvBtn"))->click();
    // The RecvBtn click starts one receive, which must finish within 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 30000);
    QCOMPARE(later.passwordDialogs, 1);
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
}

// The test's session bus does not exist (tests/email/CMakeLists.txt): no keyring can be
// reached, so "Remember password" is off, says why, and nothing is kept between runs.
void TestEMailWindowNetwork::withoutAKeyringThePasswordIsAskedEveryRun()
{
    QCOMPARE(servers_.deliver("From: a@x.test\r\nSubject: Asked\r\n\r\nx\r\n", "me@x.test"), QString());
    // Two runs, each beginning with a forgotten password, so each must ask once and find nothing
    // kept from the run before.
    for (int run = 1; run <= 2; ++run) {
        NetworkMailService::forgetPassword(servers_.account()); // a new run of the program
        PersonAtTheWindow person({servers_.password()}, /*remember=*/true);
        TEMail1 w;
        showAndReceive(w);
        QCOMPARE(person.passwordDialogs, 1);
        // One dialog, whose remember option was offered disabled.
        QCOMPARE(person.rememberOffered, QList<bool>{false});
        // The tip must go beyond its fixed opening: "No keyring to keep it in: " is 26 characters,
        // so more than 30 requires at least five characters of reason after it.
        QVERIFY2(person.rememberTips.at(0).startsWith(QStringLiteral("No keyring to keep it in: "))
                     && person.rememberTips.at(0).size() > 30,
                 qPrintable(person.rememberTips.at(0)));
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
        QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
        // Each run lists the same single message still unread, since nothing was marked as read
        // between runs.
        QCOMPARE(status(w), QStringLiteral("1 messages, 1 unread."));
    }
}

void TestEMailWindowNetwork::deadServerTimesOutAndTheWindowStaysUsable_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("expected");
    // Row one uses a port with nothing behind it; row two uses a listener that accepts but never
    // answers, which only the timeout ends.
    QTest::newRow("closed port") << false << QStringLiteral("connect to localhost");
    QTest::newRow("a listener that never answers") << true << QStringLiteral("did not answer within 2 seconds");
}

void TestEMailWindowNetwork::deadServerTimesOutAndTheWindowStaysUsable()
{
    QFETCH(bool, listening);
    QFETCH(QString, expected);
    // Created in both rows; its port is used only when listening is true.
    DeadServer dead;
    MailAccount account = servers_.account();
    account.receivePort = listening ? dead.port() : closedPort();
    // Guards against either source handing back no usable port.
    QVERIFY(account.receivePort > 0);
    // Two seconds, matching the "within 2 seconds" expected in the second row's box.
    account.timeoutSeconds = 2;
    QVERIFY(writeMailAccount(dir_->path(), account, nullptr));
    PersonAtTheWindow person({servers_.password()});
    TEMail1 w;
    showAndReceive(w);
    QCOMPARE(person.boxes.size(), 1);
    QVERIFY2(person.boxes.at(0).contains(expected), qPrintable(person.boxes.at(0)));
    // Both failures are reported as a failed sign-on with one box.
    QVERIFY2(person.boxes.at(0).startsWith(QStringLiteral("Signing on failed")), qPrintable(person.boxes.at(0)));
    // A dead server is not a wrong password: it is not asked again.
    QCOMPARE(person.passwordDialogs, 1);
    checkUsable(w);
    // The next receive is taken and ends the same way.
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    // Clicking RecvBtn again must start a new receive rather than be ignored after the failure.
    w.findChild<QToolButton*>(QStringLiteral("RecvBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 30000);
    QCOMPARE(person.boxes.size(), 2);
    // The second attempt raises a second box but no new password dialog.
    QCOMPARE(person.passwordDialogs, 1);
    checkUsable(w);
}

void TestEMailWindowNetwork::malformedMessageIsShown()
{
    // A multipart message whose named boundary never appears in the body, delivered before a
    // well-formed one.
    QCOMPARE(servers_.deliver("From: b@x.test\r\nSubject: Broken\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: multipart/mixed; boundary=\"nowhere\"\r\n\r\nthe only text\r\n",
                              "me@x.test"),
             QString());
    QCOMPARE(servers_.deliver("From: c@x.test\r\nSubject: Fine\r\n\r\nfine text\r\n", "me@x.test"), QString());
    PersonAtTheWindow person({servers_.password()});
    TEMail1 w;
    showAndReceive(w);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
    // The broken message is still listed alongside the fine one, and selecting it shows its raw
    // text.
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 2);
    tree(w)->setCurrentItem(tree(w)->topLevelItem(0)->child(0));
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), QStringLiteral("Broken"));
    QVERIFY(w.findChild<QTextEdit*>(QStringLiteral("Text4"))->toPlainText().contains(QStringLiteral("the only text")));
    // The status line says why the message could not be read fully.
    QVERIFY2(status(w).contains(QStringLiteral("no part can be found")), qPrintable(status(w)));
    tree(w)->setCurrentItem(tree(w)->topLevelItem(0)->child(1));
    // Selecting the second message shows its own body, so nothing from the broken one lingers in
    // the body field.
    QCOMPARE(w.findChild<QTextEdit*>(QStringLiteral("Text4"))->toPlainText().trimmed(), QStringLiteral("fine text"));
}

// QTEST_MAIN creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestEMailWindowNetwork)
#include "test_email_window_network.moc"
