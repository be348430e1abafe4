/*
 * Checks where the program looks for its files and keeps its data, first by calling ProgramFolders
 * on temporary folders laid out as a build tree and as an install, then by installing the real
 * build into a temporary prefix and starting it. A build folder serves as both resource and data
 * folder. A bin folder with share/quillery beside it counts as installed: resources come from
 * share/quillery, and data goes to the XDG data folder under the application name. The install
 * test also runs the desktop-file and AppStream validators on the installed files.
 */
#include "app/ProgramFolders.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Runs a program to its end; its exit code, and its output on failure.
int runTool(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits with the default start timeout, and at most 120 seconds for the end; either timeout
    // returns -1 and leaves output as it was.
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return -1;
    *output = QString::fromUtf8(process.readAll());
    // A crash gives -1 even though its output was read, so callers treat it like a failing exit.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void makeFolder(const QString& path)
{
    // QVERIFY returns only from this helper, so a failed mkpath is recorded but the calling test
    // goes on.
    QVERIFY(QDir().mkpath(path));
}

} // namespace

// The program installed with `cmake --install`, as a desktop menu and a user
// meet it: its data in the user's data folder, its pages in the share folder.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void foldersFollowTheWayTheProgramIsRun()
    {
        TempDataDir build, installed, home;
        makeFolder(build.file("Help"));
        makeFolder(installed.file("bin"));
        makeFolder(installed.file("share/quillery/Help"));
        // Points the standard data location at a temporary folder, so the installed case resolves
        // under home rather than the real user folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));

        // The build folder has Help directly inside it and no share/quillery, so it is not
        // installed, and both folders are the folder itself.
        QVERIFY(!ProgramFolders::isInstalled(build.path()));
        QCOMPARE(ProgramFolders::resourceDir(build.path()), build.path());
        QCOMPARE(ProgramFolders::defaultDataDir(build.path()), build.path());

        const QString bin = installed.file("bin");
        QVERIFY(ProgramFolders::isInstalled(bin));
        QCOMPARE(ProgramFolders::resourceDir(bin), installed.file("share/quillery"));
        // Set before the installed data-folder check, because the expected folder is named after
        // the application.
        QCoreApplication::setApplicationName("Quillery");
        QCOMPARE(ProgramFolders::defaultDataDir(bin), home.file("Quillery"));
        // Shows that defaultDataDir creates the folder, not just names it.
        QVERIFY(QFileInfo(ProgramFolders::defaultDataDir(bin)).isDir());

        // The program's own pictures: the data folder's copy first, else the
        // installed one (letter case ignored), else the data folder's path.
        const QString data = home.file("Quillery");
        makeFolder(installed.file("share/quillery/Bmps"));
        QFile picture(installed.file("share/quillery/Bmps/Undo.bmp"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        // No data-folder copy exists yet, and "undo.BMP" still finds the installed Undo.bmp.
        QCOMPARE(ProgramFolders::programFile(data, bin, "Bmps/undo.BMP"), picture.fileName());
        // When neither copy exists, the data-folder path is returned even though no such file
        // exists.
        QCOMPARE(ProgramFolders::programFile(data, bin, "Bmps/Missing.bmp"), data + "/Bmps/Missing.bmp");
        makeFolder(data + "/Bmps");
        QFile own(data + "/Bmps/Undo.bmp");
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.close();
        // Once the data folder has its own copy, it wins over the installed one.
        QCOMPARE(ProgramFolders::programFile(data, bin, "Bmps/Undo.bmp"), own.fileName());
    }

    void installedCopyStartsWithItsDataInTheUsersFolder()
    {
        TempDataDir prefix, dataHome;
        QString output;
        QCOMPARE(runTool(QUILLERY_CMAKE_COMMAND,
                         {"--install", QUILLERY_BINARY_DIR, "--prefix", prefix.path()}, &output), 0);

        const QString share = prefix.file("share");
        const QString desktop = share + "/applications/org.quillery.Quillery.desktop";
        const QString metainfo = share + "/metainfo/org.quillery.Quillery.metainfo.xml";
        for (const QString& file : {prefix.file("bin/quillery"), share + "/quillery/Help/Index.Htm",
                                    share + "/quillery/Bmps/Undo.bmp", desktop,
                                    metainfo, share + "/icons/hicolor/scalable/apps/org.quillery.Quillery.svg"})
            QVERIFY2(QFile::exists(file), qPrintable(file));

        QVERIFY2(runTool("desktop-file-validate", {desktop}, &output) == 0, qPrintable(output));
        QVERIFY2(runTool("appstreamcli", {"validate", "--no-net", "--strict", metainfo}, &output) == 0,
                 qPrintable(output));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dataHome.path());
        // The offscreen platform lets the GUI program start without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(prefix.file("bin/quillery"), {});
        QVERIFY(program.waitForStarted());
        const QString database = dataHome.file("Quillery/Quillery.Mdb");
        // Polls for up to 60 seconds; the database appearing under dataHome shows that the
        // installed program chose the user's data folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(database), 60000);
        // The program does not exit by itself, so it is killed and waited for before the temporary
        // folders are removed.
        program.kill();
        program.waitForFinished();
        // Checks that the program wrote nothing beside its own binary.
        QCOMPARE(QDir(prefix.file("bin")).entryList(QDir::Files), QStringList{"quillery"});
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
