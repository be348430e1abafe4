#include "RecordTestSupport.h"
#include "app/Startup.h"
#include "mainwin/TAddrBook1.h"
#include "records/TFrmLetr1.h"
#include "records/TUserInfo1.h"

#include <QMenuBar>

using namespace recordtest;

// The personal information and form letters windows inside the whole
// program: registered at start-up, made when first used, shown by the main window's commands, and the
// one feeding the other.
class TestLettersProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    TUserInfo1* personal() { return qobject_cast<TUserInfo1*>(main->window("TUserInfo1")); }
    TFrmLetr1* letters() { return qobject_cast<TFrmLetr1*>(main->window("TFrmLetr1")); }

private slots:
    void init()
    {
        Globals() = TGlobals{};
        dir = std::make_unique<TempDataDir>();
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
    }

    void registeredInTheirPlaceAndMadeOnFirstUse()
    {
        // Start-up registers the windows in one fixed order and makes none.
        const QStringList order{"TBookMain1", "TDBLogin1", "TSetConf1", "TAddrType1", "TEMail1", "TMailAddr1",
                                "TUserInfo1", "TSchdMain1", "TSelAdbk1", "TAddrRept1", "TSchdRept1", "TNoteRept1",
                                "TLablRept1", "TFrmLetr1", "TTextSrch1", "TAbout1", "TAddrPict1"};
        QCOMPARE(main->registeredWindows(), order);
        QVERIFY(!main->windowMade("TUserInfo1"));
        QVERIFY(!main->windowMade("TFrmLetr1"));
        QVERIFY(!main->findChild<TUserInfo1*>());
        // Asked for, each is made once, hidden, as the main window's child.
        QVERIFY(personal());
        QVERIFY(letters());
        QVERIFY(main->windowMade("TUserInfo1"));
        QCOMPARE(personal(), personal());
        QCOMPARE(main->findChildren<TUserInfo1*>().size(), 1);
        QCOMPARE(personal()->parent(), main.get());
        QCOMPARE(letters()->parent(), main.get());
        QVERIFY(!personal()->isVisible());
        QVERIFY(!letters()->isVisible());
        QVERIFY(!main->window("TNoSuchWindow"));
    }

    void commandsShowTheWindows()
    {
        main->findChild<QAction*>("EnterandChangePersonalInformation1")->trigger();
        QVERIFY(personal()->isVisible());
        // Its Edit menu holds the main window's own commands.
        QList<QAction*> edit;
        for (QAction* menu : personal()->menuBar()->actions()) {
            if (menu->text() == "&Edit")
                edit = menu->menu()->actions();
        }
        QCOMPARE(edit, (QList<QAction*>{main->cutAction(), main->copyAction(), main->pasteAction()}));
        click(personal(), "THelpBtn");
        QCOMPARE(Globals().HelpPagePath, dir->path() + "/Help/personal_information_maintainanc.htm");

        main->findChild<QAction*>("SetUpFormLetter1")->trigger();
        QVERIFY(letters()->isVisible());
        QCOMPARE(textOf(letters(), "DBEdit1"), QString("First Form Letter"));
        click(letters(), "THelpBtn");
        QCOMPARE(Globals().HelpPagePath, dir->path() + "/Help/printing_name_and_address_form_l.htm");
    }

    // What the user keeps as personal information heads every new letter:
    // the first person by last name, whatever order they were entered in.
    void personalInformationHeadsANewLetter()
    {
        main->showWindow("TUserInfo1");
        typeInto(personal(), "DBEdit1", "Brown");
        typeInto(personal(), "DBEdit2", "Bob");
        click(personal(), "TSaveBtn");
        click(personal(), "TAddBtn");
        typeInto(personal(), "DBEdit1", "Adams");
        typeInto(personal(), "DBEdit2", "Ann");
        typeInto(personal(), "DBEdit4", "9 Oak Rd");
        typeInto(personal(), "DBEdit6", "97301");
        typeInto(personal(), "DBEdit7", "55");
        click(personal(), "TSaveBtn");
        personal()->close();
        QCOMPARE(column(*dir, "SELECT UserLastName FROM PersonalInfo ORDER BY ID"), (QStringList{"Brown", "Adams"}));

        main->showWindow("TFrmLetr1");
        click(letters(), "TAddBtn");
        QCOMPARE(textOf(letters(), "DBEdit3"), QString("Ann Adams"));
        QCOMPARE(textOf(letters(), "DBEdit4"), QString("9 Oak Rd"));
        QCOMPARE(textOf(letters(), "DBEdit7"), QString("97301 55"));
    }
};

QTEST_MAIN(TestLettersProgram)
#include "test_letters_program.moc"
