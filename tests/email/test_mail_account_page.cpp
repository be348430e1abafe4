// The account page of the settings dialog and the sign-on password dialog.
#include "email/MailAccountPage.h"
#include "email/MailPasswordDialog.h"

#include "LayoutChecks.h"
#include "ModalAnswer.h"
#include "TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

// Widgets are found by object name, so renaming one in the page or the dialog breaks these tests.
class TestMailAccountPage : public QObject
{
    Q_OBJECT

private slots:
    void pageShowsAndTakesTheAccount();
    void portFollowsSecurityUnlessTyped();
    void untouchedPageWritesNoFile();
    void everyEntryHasALabelAndNothingIsCut();
    void passwordDialogAnswersAndWritesNothing();
    void passwordDialogCancel();
    void rememberBoxFollowsTheKeyring_data();
    void rememberBoxFollowsTheKeyring();
};

void TestMailAccountPage::pageShowsAndTakesTheAccount()
{
    TempDataDir dir;
    MailAccount account;
    account.receiveProtocol = MailAccount::Protocol::Pop3;
    account.receiveServer = "pop.x";
    account.receivePort = 995;
    account.sendServer = "smtp.x";
    account.sendPort = 2525;
    account.userName = "me@x";
    account.timeoutSeconds = 50;
    QVERIFY(writeMailAccount(dir.path(), account, nullptr));
    MailAccountPage page;
    // load reads the account file and fills the widgets; the combo box shows the protocol as
    // "POP3".
    page.load(dir.path());
    QCOMPARE(page.findChild<QComboBox*>("ReceiveProtocol")->currentText(), QString("POP3"));
    QCOMPARE(page.findChild<QLineEdit*>("ReceiveServer")->text(), QString("pop.x"));
    QCOMPARE(page.findChild<QSpinBox*>("SendPort")->value(), 2525);
    // account() returns every field, including the timeout that has no widget of its own.
    QVERIFY(page.account() == account);

    // The surrounding blanks are trimmed away when the page saves.
    page.findChild<QLineEdit*>("MailUserName")->setText("  other@x ");
    QString error;
    QVERIFY(page.save(dir.path(), &error));
    const MailAccount saved = readMailAccount(dir.path());
    QCOMPARE(saved.userName, QString("other@x"));
    QCOMPARE(saved.timeoutSeconds, 50); // what the page does not show is kept
}

void TestMailAccountPage::portFollowsSecurityUnlessTyped()
{
    MailAccountPage page;
    auto* protocol = page.findChild<QComboBox*>("ReceiveProtocol");
    auto* security = page.findChild<QComboBox*>("ReceiveSecurity");
    auto* port = page.findChild<QSpinBox*>("ReceivePort");
    auto* sendSecurity = page.findChild<QComboBox*>("SendSecurity");
    auto* sendPort = page.findChild<QSpinBox*>("SendPort");
    // The default pair is IMAP with TLS, which gives port 993.
    QCOMPARE(port->value(), 993);
    // The port follows the protocol and security pair: IMAP with STARTTLS gives 143, POP3 with
    // STARTTLS gives 110, and sending with TLS gives 465.
    security->setCurrentIndex(security->findText("STARTTLS"));
    QCOMPARE(port->value(), 143);
    protocol->setCurrentIndex(protocol->findText("POP3"));
    QCOMPARE(port->value(), 110);
    sendSecurity->setCurrentIndex(sendSecurity->findText("TLS"));
    QCOMPARE(sendPort->value(), 465);
    // A typed port is kept: once it is set to 1143, switching security back to TLS no longer
    // changes it.
    port->setValue(1143);
    security->setCurrentIndex(security->findText("TLS"));
    QCOMPARE(port->value(), 1143);
}

void TestMailAccountPage::untouchedPageWritesNoFile()
{
    TempDataDir dir;
    MailAccountPage page;
    page.load(dir.path());
    // Saving a page that was loaded without a file and never changed succeeds and writes nothing.
    QVERIFY(page.save(dir.path(), nullptr));
    QVERIFY(!QFile::exists(dir.file(MailAccountFileName)));
}

void TestMailAccountPage::everyEntryHasALabelAndNothingIsCut()
{
    QWidget window;
    auto* page = new MailAccountPage(&window);
    // A bold font widens every text, so a label that only just fits at the normal weight shows up
    // as clipped.
    QFont bold = window.font();
    bold.setBold(true);
    window.setFont(bold);
    // The window is given the page's own size hint, so anything the layout cannot fit at that size
    // is reported.
    window.resize(page->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(LayoutChecks::clippedTexts(&window), QStringList());
    for (QWidget* field : page->findChildren<QWidget*>()) {
        // Only the entry widgets are checked: line edits, combo boxes and spin boxes.
        if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field) && !qobject_cast<QSpinBox*>(field))
            continue;
        if (qobject_cast<QLineEdit*>(field) && qobject_cast<QSpinBox*>(field->parentWidget()))
            continue; // the spin box's own editor
        // This skips the line edit inside an editable combo box, which belongs to the combo box.
        if (qobject_cast<QLineEdit*>(field) && qobject_cast<QComboBox*>(field->parentWidget()))
            continue;
        // Each field needs an accessible name and a label whose buddy is that field; the object
        // name in the failure message shows which field is missing one.
        QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
        bool hasBuddy = false;
        for (QLabel* label : page->findChildren<QLabel*>())
            hasBuddy = hasBuddy || label->buddy() == field;
        QVERIFY2(hasBuddy, qPrintable(field->objectName()));
    }
}

void TestMailAccountPage::passwordDialogAnswersAndWritesNothing()
{
    TempDataDir dir;
    // With the temporary folder as the current directory, a file written through a relative path
    // would also be found by the check at the end.
    QDir::setCurrent(dir.path());
    QString name;
    bool hidden = false;
    bool focused = false;
    QStringList clipped;
    // The handler runs once the dialog is shown modally; ask blocks until it closes, so the values
    // are collected here and checked afterwards.
    answerNextModal([&](QWidget* modal) {
        name = modal->objectName();
        auto* entry = modal->findChild<QLineEdit*>("MailPassword");
        hidden = entry && entry->echoMode() == QLineEdit::Password;
        focused = entry && modal->focusWidget() == entry;
        clipped = LayoutChecks::clippedTexts(modal);
        // The keys go to the focus widget, which must be the password entry, and Return accepts
        // the dialog.
        QTest::keyClicks(modal->focusWidget(), "s3cret-Pass");
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    });
    QString password;
    QVERIFY(MailPasswordDialog::ask(nullptr, "me@x", "imap.x:993", &password));
    QCOMPARE(name, QString("MailPasswordDialog"));
    QVERIFY(hidden);
    QVERIFY(focused);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    QCOMPARE(password, QString("s3cret-Pass"));
    // The answer must leave no file anywhere under the folder, subfolders included.
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(!files.hasNext());
}

void TestMailAccountPage::passwordDialogCancel()
{
    answerNextModal([](QWidget* modal) {
        QTest::keyClicks(modal->findChild<QLineEdit*>("MailPassword"), "typed");
        // Escape rejects the dialog: ask returns false and leaves the out value as "before".
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QString password = "before";
    QVERIFY(!MailPasswordDialog::ask(nullptr, "me@x", "imap.x", &password));
    QCOMPARE(password, QString("before"));
}

void TestMailAccountPage::rememberBoxFollowsTheKeyring_data()
{
    QTest::addColumn<QString>("keyringProblem");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("keyring, ticked") << QString() << true << true;
    QTest::newRow("keyring, left alone") << QString() << false << false;
    // A non-empty problem text means there is no keyring, so the box must be disabled and explain
    // why in its tool tip.
    QTest::newRow("no keyring") << QStringLiteral("Cannot autolaunch D-Bus without X11 $DISPLAY") << true << false;
}

// The box starts unticked; without a keyring it cannot be ticked and says why.
void TestMailAccountPage::rememberBoxFollowsTheKeyring()
{
    QFETCH(QString, keyringProblem);
    QFETCH(bool, tick);
    QFETCH(bool, remembered);
    bool enabled = false;
    bool checkedAtFirst = true;
    QString tip;
    QStringList clipped;
    answerNextModal([&](QWidget* modal) {
        auto* box = modal->findChild<QCheckBox*>("RememberPassword");
        QVERIFY(box);
        enabled = box->isEnabled();
        checkedAtFirst = box->isChecked();
        tip = box->toolTip();
        clipped = LayoutChecks::clippedTexts(modal);
        if (tick)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        QTest::keyClicks(modal->findChild<QLineEdit*>("MailPassword"), "pw");
        QTest::keyClick(modal->findChild<QLineEdit*>("MailPassword"), Qt::Key_Return);
    });
    QString password;
    // Starting from the opposite of the expected value proves that ask writes the flag in every
    // case.
    bool remember = !remembered;
    QVERIFY(MailPasswordDialog::ask(nullptr, "me@x", "imap.x", &password, QString(), keyringProblem, &remember));
    QCOMPARE(password, QString("pw"));
    QCOMPARE(remember, remembered);
    QVERIFY(!checkedAtFirst);
    QCOMPARE(enabled, keyringProblem.isEmpty());
    if (!keyringProblem.isEmpty())
        QCOMPARE(tip, "No keyring to keep it in: " + keyringProblem);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
}

// QTEST_MAIN creates a QApplication, which the dialogs and widgets need.
QTEST_MAIN(TestMailAccountPage)
#include "test_mail_account_page.moc"
