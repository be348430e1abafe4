/*
 * Brings the program up. It reads the command line for the data folder, checks that the database
 * library encrypts, and shows the splash window. It then builds the main window with its secondary
 * windows registered and runs the event loop. appDirFromArguments must succeed before any window
 * is made, and the splash is passed on to the main window.
 */
#include "Startup.h"

#include "ProgramFolders.h"
#include "QuilleryApplication.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TDBLogin1.h"
#include "mainwin/TLoadForm1.h"
#include "mainwin/TAbout1.h"
#include "mainwin/TSelAdbk1.h"
#include "mainwin/TSetConf1.h"
#include "mainwin/TTextSrch1.h"
#include "records/TAddrPict1.h"
#include "records/TAddrType1.h"
#include "records/TAddress1.h"
#include "records/TBookMain1.h"
#include "records/TFrmLetr1.h"
#include "records/TUserInfo1.h"
#include "email/TEMail1.h"
#include "email/TMailAddr1.h"
#include "notes/TNoteBook1.h"
#include "schedules/TSchdDetl1.h"
#include "schedules/TSchdMain1.h"
#include "reports/TAddrRept1.h"
#include "reports/TLablRept1.h"
#include "reports/TNoteRept1.h"
#include "reports/TSchdRept1.h"

#include <QDir>
#include <QMessageBox>
#include <cstdio>

QString appDirFromArguments(const QStringList& arguments, const QString& executableDir,
                            QString* error)
{
    QString dir;
    // Arguments are read from index 1 on, so the program's own path is skipped, and a later
    // --data-dir replaces an earlier one. A "--data-dir" given as the last argument has no value
    // and falls to the unknown-argument branch.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--data-dir") && i + 1 < arguments.size()) {
            dir = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--data-dir="))) {
            // 11 is the length of "--data-dir=", so "--data-dir=/tmp/q" gives "/tmp/q";
            // "--data-dir=" alone gives an empty value, which then means the default folder.
            dir = argument.mid(11);
        } else {
            if (error)
                *error = QStringLiteral("Unknown argument \"%1\". Usage: quillery [--data-dir DIR]")
                             .arg(argument);
            return {};
        }
    }
    if (dir.isEmpty()) {
        dir = ProgramFolders::defaultDataDir(executableDir);
        if (dir.isEmpty()) {
            if (error)
                *error = QStringLiteral("No folder for the data could be made.");
            return {};
        }
    }
    // A folder named on the command line must already exist; only the default one is made.
    if (!QDir(dir).exists()) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" does not exist.").arg(dir);
        return {};
    }
    // Without a trailing separator, so file names join with one "/".
    return QDir(dir).absolutePath();
}

int runQuillery(int argc, char** argv)
{
    QuilleryApplication app(argc, argv);

    QString error;
    const QString appDir = appDirFromArguments(app.arguments(), app.applicationDirPath(), &error);
    // Argument errors go to standard error with exit code 2, before any window; a library without
    // encryption gives code 1 and a message box.
    if (appDir.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (!sqlcipher::isCipherLibrary()) {
        QMessageBox::critical(nullptr, QStringLiteral("Quillery"),
                              QStringLiteral("Quillery was built against a database library "
                                             "without encryption. Rebuild it with SQLCipher."));
        return 1;
    }

    // Shown, repainted and given a round of pending events, so the splash is on screen while the
    // main window is built.
    auto* splash = new TLoadForm1;
    splash->show();
    splash->repaint();
    app.processEvents();

    // The main window is made after the application object, so this unique_ptr destroys it, with
    // the windows it owns, before the application object goes.
    const std::unique_ptr<TAddrBook1> main = createWindows(appDir, splash);
    main->show();
    return app.exec();
}

namespace {

// A secondary window made, as the main window's child, when it is first used.
template <class Window>
TAddrBook1::WindowFactory madeOnFirstUse()
{
    return [](QWidget* main) -> QWidget* { return new Window(main); };
}

} // namespace

std::unique_ptr<TAddrBook1> createWindows(const QString& appDir, TLoadForm1* splash)
{
    // The main window first; the secondary windows follow in their fixed
    // order. Each is made hidden the first time a command shows it, so the
    // program comes up without building windows the user may never open.
    // They belong to the main window and go with it.
    auto main = std::make_unique<TAddrBook1>(appDir, splash);
    main->registerWindow(QStringLiteral("TBookMain1"), madeOnFirstUse<TBookMain1>());
    // Also the password dialog of start-up (TAddrBook1::BuildLoginConnection).
    main->registerWindow(QStringLiteral("TDBLogin1"), madeOnFirstUse<TDBLogin1>());
    main->registerWindow(QStringLiteral("TSetConf1"), madeOnFirstUse<TSetConf1>());
    main->registerWindow(QStringLiteral("TAddrType1"), madeOnFirstUse<TAddrType1>());
    main->registerWindow(QStringLiteral("TEMail1"), madeOnFirstUse<TEMail1>());
    main->registerWindow(QStringLiteral("TMailAddr1"), madeOnFirstUse<TMailAddr1>());
    main->registerWindow(QStringLiteral("TUserInfo1"), madeOnFirstUse<TUserInfo1>());
    main->registerWindow(QStringLiteral("TSchdMain1"), madeOnFirstUse<TSchdMain1>());
    // The notebook is made without a parent and handed to addChildWindow, instead of being
    // parented by the factory.
    main->registerChildFactory(QStringLiteral("TNoteBook1"), [](MainWindowServices* m) {
        auto* w = new TNoteBook1;
        m->addChildWindow(w);
        return static_cast<QWidget*>(w);
    });
    main->registerWindow(QStringLiteral("TSelAdbk1"), madeOnFirstUse<TSelAdbk1>());
    main->registerWindow(QStringLiteral("TAddrRept1"), madeOnFirstUse<TAddrRept1>());
    main->registerWindow(QStringLiteral("TSchdRept1"), madeOnFirstUse<TSchdRept1>());
    main->registerWindow(QStringLiteral("TNoteRept1"), madeOnFirstUse<TNoteRept1>());
    main->registerWindow(QStringLiteral("TLablRept1"), madeOnFirstUse<TLablRept1>());
    main->registerWindow(QStringLiteral("TFrmLetr1"), madeOnFirstUse<TFrmLetr1>());
    main->registerWindow(QStringLiteral("TTextSrch1"), madeOnFirstUse<TTextSrch1>());
    main->registerWindow(QStringLiteral("TAbout1"), madeOnFirstUse<TAbout1>());
    main->registerWindow(QStringLiteral("TAddrPict1"), madeOnFirstUse<TAddrPict1>());
    // Made anew on every opening.
    main->registerChildFactory(QStringLiteral("TAddress1"),
                               [](MainWindowServices* m) -> QWidget* { return TAddress1::create(m); });
    // Like TAddress1, built by its own create function from the main window's services rather than
    // by a constructor taking the parent.
    main->registerChildFactory(QStringLiteral("TSchdDetl1"),
                               [](MainWindowServices* m) -> QWidget* { return TSchdDetl1::create(m); });
    return main;
}
