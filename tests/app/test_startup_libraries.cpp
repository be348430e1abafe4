#include "app/QuilleryApplication.h"
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "mainwin/PictureView.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TLoadForm1.h"
#include "TempDir.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QtTest>

namespace {

// Every library file this process has mapped, once each.
QStringList mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList libraries;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash)).trimmed();
        if (path.contains(QLatin1String(".so")) && !libraries.contains(path))
            libraries << path;
    }
    return libraries;
}

// The toolkit's image-format plugins among them.
QStringList imageFormatPlugins()
{
    return mappedLibraries().filter(QStringLiteral("/imageformats/"));
}

} // namespace

// The libraries the program loads to come up, checked in a process of its
// own: whatever a test before it had loaded would still be there.
class TestStartupLibraries : public QObject
{
    Q_OBJECT

private slots:
    void init() { Globals() = TGlobals{}; }

    // Coming up shows only pictures the program and the toolkit carry, all
    // PNG: reading them must not load the image-format plugins (about ten
    // libraries, a good part of a start-up).
    void comingUpLoadsNoImageFormatPlugin()
    {
        QVERIFY2(mappedLibraries().filter(QStringLiteral("libQt6Gui")).size() == 1,
                 "the process's mapped libraries could not be read");
        QVERIFY(imageFormatPlugins().isEmpty());

        // As the program comes up: the loading window, then the main window.
        TempDataDir dir;
        QPointer<TLoadForm1> splash = new TLoadForm1;
        splash->show();
        auto main = createWindows(dir.path(), splash);
        main->show();
        QVERIFY(main->startedUp());
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QTRY_VERIFY(splash.isNull()); // gone after the first showing
        QVERIFY(!QApplication::windowIcon().isNull());

        const QStringList loaded = imageFormatPlugins();
        QVERIFY2(loaded.isEmpty(), qPrintable("loaded: " + loaded.join(", ")));
        main->close();
    }

    // A picture the user picks is still read by whatever plugin reads it,
    // loaded when it is first needed.
    void userPicturesStillUseThePlugins()
    {
        TempDataDir dir;
        const QString photo = dir.file(QStringLiteral("photo.jpg"));
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(photo));

        PictureView view;
        QVERIFY(view.loadFile(photo));
        QVERIFY(!imageFormatPlugins().filter(QStringLiteral("libqjpeg")).isEmpty());
    }

};

// The program's own application object, with its style and window icon.
int main(int argc, char** argv)
{
    QuilleryApplication app(argc, argv);
    TestStartupLibraries test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup_libraries.moc"
