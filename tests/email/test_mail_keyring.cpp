// "Remember password" against a real keyring: the test runs on a session bus of its own
// with a gnome-keyring made for it (tests/email/keyring-session), and signs on to the mail
// servers CTest starts (tests/email/mail-servers). Each "run" of the program starts with
// no password in memory, as after a restart.
#include "email/MailAccount.h"
#include "email/MailKeyring.h"
#include "email/NetworkMailService.h"
#include "email/TEMail1.h"

#include "EMailTestSupport.h"
#include "MailServers.h"
#include "PersonAtTheWindow.h"
#include "TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

class TestMailKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entriesAreKeptByAccount_data();
    void entriesAreKeptByAccount();
    void rememberedPasswordSignsOnWithoutAsking();
    void passwordIsKeptOnlyWhenTheBoxIsTicked();
    void refusedStoredPasswordIsDroppedAndAskedAgain_data();
    void refusedStoredPasswordIsDroppedAndAskedAgain();
    void anotherAccountIsAskedForItsOwn();
    void sendingOnlyAccountKeepsWhatASendProved();

private:
    // The keyring's answer to `start`, waited for.
    template <typename Start> MailKeyring::Answer answerOf(Start start);
    MailKeyring::Answer stored(const MailAccount& account)
    {
        return answerOf([&](QObject* context, MailKeyring::Handler done) { MailKeyring::read(account, context, done); });
    }
    void store(const MailAccount& account, const QString& password)
    {
        const MailKeyring::Answer answer = answerOf([&](QObject* context, MailKeyring::Handler done) {
            MailKeyring::store(account, password, context, done);
        });
        QVERIFY2(answer.status == MailKeyring::Answer::Done, qPrintable(answer.why));
    }
    // A new run of the program shows the window on `account` and receives.
    void newRunReceives(TEMail1& w);
    QTreeWidget* tree(TEMail1& w) { return w.findChild<QTreeWidget*>(QStringLiteral("TreeView1")); }

    MailServers servers_;
    TempDataDir* dir_ = nullptr;
    QList<MailAccount> used_; // accounts whose entries each test removes
};

template <typename Start> MailKeyring::Answer TestMailKeyring::answerOf(Start start)
{
    QObject context;
    bool answered = false;
    MailKeyring::Answer answer;
    start(&context, [&](const MailKeyring::Answer& a) {
        answer = a;
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 30000))
        answer.why = QStringLiteral("the keyring did not answer within 30 seconds");
    return answer;
}

void TestMailKeyring::initTestCase()
{
    QVERIFY2(servers_.load(), "the mail servers are not running (QUILLERY_MAIL_SERVERS)");
    const MailKeyring::Answer probe = stored(servers_.account());
    QVERIFY2(probe.status != MailKeyring::Answer::Unavailable,
             qPrintable(QStringLiteral("no keyring on the test's bus (run through keyring-session): ") + probe.why));
}

void TestMailKeyring::init()
{
    QString error;
    QVERIFY2(servers_.emptyMailbox(&error), qPrintable(error));
    QCOMPARE(servers_.deliver("From: a@x.test\r\nSubject: Waiting\r\n\r\nx\r\n", "me@x.test"), QString());
    dir_ = new TempDataDir;
    resetGlobals(dir_->path());
    QVERIFY(writeMailAccount(dir_->path(), servers_.account(), nullptr));
    used_ = {servers_.account()};
}

void TestMailKeyring::cleanup()
{
    for (const MailAccount& account : std::as_const(used_)) {
        NetworkMailService::forgetPassword(account);
        answerOf([&](QObject* context, MailKeyring::Handler done) { MailKeyring::remove(account, context, done); });
    }
    delete dir_;
    dir_ = nullptr;
}

void TestMailKeyring::newRunReceives(TEMail1& w)
{
    NetworkMailService::forgetPassword(readMailAccount(dir_->path()));
    QSignalSpy done(&w, &TEMail1::mailWorkFinished);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 30000);
}

void TestMailKeyring::entriesAreKeptByAccount_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expectedKey");
    QTest::newRow("the same account") << QString() << QStringLiteral("me@imap.x.test:993");
    QTest::newRow("another user") << QStringLiteral("user") << QStringLiteral("you@imap.x.test:993");
    QTest::newRow("another server") << QStringLiteral("server") << QStringLiteral("me@mail.y.test:993");
    QTest::newRow("another port") << QStringLiteral("port") << QStringLiteral("me@imap.x.test:143");
    QTest::newRow("sending only") << QStringLiteral("send only") << QStringLiteral("me@smtp.x.test:587");
}

// One entry per user, server and port: a changed account never finds another's password.
void TestMailKeyring::entriesAreKeptByAccount()
{
    QFETCH(QString, field);
    QFETCH(QString, expectedKey);
    MailAccount kept;
    kept.userName = QStringLiteral("me");
    kept.receiveServer = QStringLiteral("imap.x.test");
    kept.sendServer = QStringLiteral("smtp.x.test");
    MailAccount other = kept;
    if (field == QLatin1String("user"))
        other.userName = QStringLiteral("you");
    else if (field == QLatin1String("server"))
        other.receiveServer = QStringLiteral("mail.y.test");
    else if (field == QLatin1String("port"))
        other.receivePort = 143;
    else if (field == QLatin1String("send only"))
        other.receiveServer.clear();
    used_ << kept << other;
    QCOMPARE(MailKeyring::keyOf(other), expectedKey);

    store(kept, QStringLiteral("pässword of me"));
    const MailKeyring::Answer found = stored(other);
    if (field.isEmpty()) {
        QCOMPARE(found.status, MailKeyring::Answer::Done);
        QCOMPARE(found.password, QStringLiteral("pässword of me"));
    } else {
        QCOMPARE(found.status, MailKeyring::Answer::NotFound);
        QCOMPARE(stored(kept).password, QStringLiteral("pässword of me"));
    }
    // Removing takes the entry out; removing what is not there is no failure.
    for (int i = 0; i < 2; ++i) {
        const MailKeyring::Answer removed =
            answerOf([&](QObject* context, MailKeyring::Handler done) { MailKeyring::remove(kept, context, done); });
        QVERIFY2(removed.status != MailKeyring::Answer::Unavailable, qPrintable(removed.why));
    }
    QCOMPARE(stored(kept).status, MailKeyring::Answer::NotFound);
}

void TestMailKeyring::rememberedPasswordSignsOnWithoutAsking()
{
    {
        PersonAtTheWindow person({servers_.password()}, /*remember=*/true);
        TEMail1 w;
        newRunReceives(w);
        QCOMPARE(person.passwordDialogs, 1);
        QCOMPARE(person.rememberOffered, QList<bool>{true});
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
        QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(stored(servers_.account()).password, servers_.password(), 10000);

    // The next run signs on with it; nobody is asked.
    PersonAtTheWindow nobody({});
    TEMail1 w;
    newRunReceives(w);
    QCOMPARE(nobody.passwordDialogs, 0);
    QVERIFY2(nobody.boxes.isEmpty(), qPrintable(nobody.boxes.join('\n')));
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusText"))->text(), QStringLiteral("1 messages, 1 unread."));
}

void TestMailKeyring::passwordIsKeptOnlyWhenTheBoxIsTicked()
{
    // A mistyped password is refused before anything is kept, then the right one is not
    // kept either: the box was never ticked.
    {
        PersonAtTheWindow person({QStringLiteral("mistyped"), servers_.password()});
        TEMail1 w;
        newRunReceives(w);
        QCOMPARE(person.passwordDialogs, 2);
        QCOMPARE(person.rememberOffered, (QList<bool>{true, true}));
        QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
        QCOMPARE(stored(servers_.account()).status, MailKeyring::Answer::NotFound);
    }

    // Ticked with a mistyped password: nothing is kept until the server takes one.
    PersonAtTheWindow ticking({QStringLiteral("mistyped")}, /*remember=*/true); // then Cancel
    TEMail1 again;
    newRunReceives(again);
    QCOMPARE(ticking.passwordDialogs, 2);
    QCOMPARE(stored(servers_.account()).status, MailKeyring::Answer::NotFound);
}

void TestMailKeyring::refusedStoredPasswordIsDroppedAndAskedAgain_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("the new one not remembered") << false;
    QTest::newRow("the new one remembered") << true;
}

void TestMailKeyring::refusedStoredPasswordIsDroppedAndAskedAgain()
{
    QFETCH(bool, remember);
    store(servers_.account(), QStringLiteral("changed-since"));
    {
        PersonAtTheWindow person({servers_.password()}, remember);
        TEMail1 w;
        newRunReceives(w);
        // Asked once, with the server's answer to the stored password.
        QCOMPARE(person.passwordDialogs, 1);
        QVERIFY2(person.problems.at(0).contains(QStringLiteral("refused the user name or password")),
                 qPrintable(person.problems.at(0)));
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join('\n')));
        QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
    }
    if (remember) {
        QTRY_COMPARE_WITH_TIMEOUT(stored(servers_.account()).password, servers_.password(), 10000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(stored(servers_.account()).status, MailKeyring::Answer::NotFound, 10000);
        // The next run asks again.
        PersonAtTheWindow later({servers_.password()});
        TEMail1 next;
        newRunReceives(next);
        QCOMPARE(later.passwordDialogs, 1);
        QVERIFY(later.problems.at(0).isEmpty());
    }
}

void TestMailKeyring::anotherAccountIsAskedForItsOwn()
{
    store(servers_.account(), servers_.password());
    // The same servers through another port (IMAP with STARTTLS): another account.
    const MailAccount other = servers_.account(MailAccount::Protocol::Imap, MailAccount::Security::StartTls);
    QVERIFY(MailKeyring::keyOf(other) != MailKeyring::keyOf(servers_.account()));
    QVERIFY(writeMailAccount(dir_->path(), other, nullptr));
    used_ << other;
    PersonAtTheWindow person({servers_.password()});
    TEMail1 w;
    newRunReceives(w);
    QCOMPARE(person.passwordDialogs, 1);
    QVERIFY(person.problems.at(0).isEmpty());
    QCOMPARE(tree(w)->topLevelItem(0)->childCount(), 1);
}

// An account that only sends proves its password at the first send, not at the sign-on
// (there is nothing to sign on to): a ticked password is kept once a message went out,
// and a stored one the sending server refuses is taken out again.
void TestMailKeyring::sendingOnlyAccountKeepsWhatASendProved()
{
    MailAccount sender = servers_.account();
    sender.receiveServer.clear();
    QVERIFY(writeMailAccount(dir_->path(), sender, nullptr));
    used_ << sender;
    Globals().EMailMode = QStringLiteral("S");
    Globals().FromEMailAddress = QStringLiteral("me@example.test");
    const auto send = [&](TEMail1& w, const QString& to) {
        w.setToText(to);
        w.findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("Hello"));
        w.findChild<QTextEdit*>(QStringLiteral("Text4"))->setPlainText(QStringLiteral("Text."));
        QSignalSpy done(&w, &TEMail1::mailWorkFinished);
        w.findChild<QToolButton*>(QStringLiteral("SendBtn"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 30000);
    };
    {
        // Ticked with a mistyped password: the sign-on takes it, the server does not.
        PersonAtTheWindow person({QStringLiteral("mistyped")}, /*remember=*/true);
        TEMail1 w;
        newRunReceives(w);
        QCOMPARE(person.passwordDialogs, 1);
        send(w, QStringLiteral("a@x.test"));
        QVERIFY2(person.boxes.join('\n').contains(QStringLiteral("a@x.test")), qPrintable(person.boxes.join('\n')));
        QCOMPARE(stored(sender).status, MailKeyring::Answer::NotFound);
    }
    {
        PersonAtTheWindow person({servers_.password()}, /*remember=*/true);
        TEMail1 w;
        newRunReceives(w);
        QCOMPARE(person.passwordDialogs, 1);
        send(w, QStringLiteral("b@x.test"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusText"))->text(), QStringLiteral("Sent to 1 recipients."));
        QTRY_COMPARE_WITH_TIMEOUT(stored(sender).password, servers_.password(), 10000);
    }
    // Changed since on the server: the next run sends with the stored one, is refused, and
    // the stored one is gone.
    store(sender, QStringLiteral("changed-since"));
    PersonAtTheWindow person({});
    TEMail1 w;
    newRunReceives(w);
    QCOMPARE(person.passwordDialogs, 0);
    send(w, QStringLiteral("c@x.test"));
    QVERIFY2(person.boxes.join('\n').contains(QStringLiteral("c@x.test")), qPrintable(person.boxes.join('\n')));
    QTRY_COMPARE_WITH_TIMEOUT(stored(sender).status, MailKeyring::Answer::NotFound, 10000);
    // The next send asks for the password (here declined).
    w.findChild<QToolButton*>(QStringLiteral("SendBtn"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(person.passwordDialogs, 1, 10000);
    QTRY_VERIFY(w.findChild<QLabel*>(QStringLiteral("StatusText"))->text().contains(QStringLiteral("no password")));
}

QTEST_MAIN(TestMailKeyring)
#include "test_mail_keyring.moc"
