#include "app/ProgramStyle.h"
#include "mainwin/BuiltinIcons.h"
#include "mainwin/BuiltinImages.h"
#include "IconCompare.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QStyleOption>
#include <QtTest>

Q_DECLARE_METATYPE(QStyle::StandardPixmap)

namespace {

const QString toolkitImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

void addDirectionRows(const char* name, QStyle::StandardPixmap pixmap)
{
    QTest::addRow("%s", name) << pixmap << Qt::LeftToRight << true;
    QTest::addRow("%s, right to left", name) << pixmap << Qt::RightToLeft << true;
    QTest::addRow("%s, right-to-left application", name) << pixmap << Qt::RightToLeft << false;
}

} // namespace

// The program's style gives the same standard pictures as the toolkit's
// style, read without the image-format plugins.
class TestProgramStyle : public QObject
{
    Q_OBJECT

private slots:
    void builtinImagesReadOnlyPng_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("readable");
        QTest::newRow("program icon") << ":/icons/quillery.png" << true;
        QTest::newRow("toolkit picture") << toolkitImages + "toolbar-ext-h-16.png" << true;
        QTest::newRow("no such picture") << ":/icons/none.png" << false;
        QTest::newRow("not a picture") << "words.png" << false; // written by the test
    }

    void builtinImagesReadOnlyPng()
    {
        QFETCH(QString, path);
        QFETCH(bool, readable);
        TempDataDir dir;
        if (!path.startsWith(':')) {
            path = dir.file(path);
            QFile words(path);
            QVERIFY(words.open(QIODevice::WriteOnly));
            words.write("Not a picture at all.\n");
        }
        const QImage image = BuiltinImages::image(path);
        QCOMPARE(!image.isNull(), readable);
        if (readable)
            QCOMPARE(image, QImage(path)); // the same pixels as the usual way
    }

    void builtinIconHoldsEverySize()
    {
        const QIcon icon = BuiltinImages::icon({toolkitImages + "left-16.png", toolkitImages + "left-32.png"});
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        // One picture missing: no icon, so the caller can fall back.
        QVERIFY(BuiltinImages::icon({toolkitImages + "left-16.png", ":/icons/none.png"}).isNull());
    }

    // An icon reads a picture only when a pixmap is made from it, and only
    // the picture that pixmap is made from: a toolbar's 16-pixel arrow does
    // not read the 32- and 128-pixel ones.
    void builtinIconReadsOnlyThePictureShown()
    {
        const int before = BuiltinImages::picturesDecoded();
        const QIcon icon = BuiltinImages::icon(
            {toolkitImages + "up-16.png", toolkitImages + "up-32.png", toolkitImages + "up-128.png"});
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(128, 128)}));
        QCOMPARE(icon.actualSize(QSize(24, 24)), QSize(24, 24)); // from the 32-pixel one, scaled
        QCOMPARE(BuiltinImages::picturesDecoded(), before);
        QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
        QCOMPARE(BuiltinImages::picturesDecoded(), before + 1);
        const QIcon copy = icon; // copies share what was read
        QCOMPARE(copy.pixmap(QSize(16, 16), QIcon::Disabled).size(), QSize(16, 16));
        QCOMPARE(BuiltinImages::picturesDecoded(), before + 1);
        QCOMPARE(icon.pixmap(QSize(16, 16), 2.0).deviceIndependentSize(), QSizeF(16, 16));
        QCOMPARE(BuiltinImages::picturesDecoded(), before + 2); // the 32-pixel one
    }

    // The tree pictures, drawn when first shown and kept for every tree
    // and button, look as the icon of both sizes drawn at once did.
    void treePicturesAsDrawnAtOnce()
    {
        using Kind = BuiltinIcons::Kind;
        for (const Kind kind : {Kind::AddressBook, Kind::Schedule, Kind::Note}) {
            QIcon expected;
            expected.addPixmap(BuiltinIcons::commandPicture(kind, QSize(16, 16)));
            expected.addPixmap(BuiltinIcons::commandPicture(kind, QSize(32, 32)));
            compareIcons(BuiltinIcons::treeIcon(kind), expected);
            QCOMPARE(BuiltinIcons::treeIcon(kind).cacheKey(), BuiltinIcons::treeIcon(kind).cacheKey());
        }
    }

    // The loading window and the About box show the program's icon as
    // they did when it was read the usual way.
    void programIconAsReadTheUsualWay()
    {
        const QString path = QStringLiteral(":/icons/quillery.png");
        compareIcons(BuiltinImages::icon({path}), QIcon(path));
    }

    void sameIconsAsTheToolkitStyle_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("pixmap");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("withOption"); // false: the application's direction
        addDirectionRows("toolbar extension", QStyle::SP_ToolBarHorizontalExtensionButton);
        addDirectionRows("vertical toolbar extension", QStyle::SP_ToolBarVerticalExtensionButton);
        addDirectionRows("back", QStyle::SP_ArrowBack);
        addDirectionRows("forward", QStyle::SP_ArrowForward);
        addDirectionRows("left", QStyle::SP_ArrowLeft);
        addDirectionRows("right", QStyle::SP_ArrowRight);
        addDirectionRows("up", QStyle::SP_ArrowUp);
        addDirectionRows("down", QStyle::SP_ArrowDown);
        addDirectionRows("contents", QStyle::SP_FileDialogContentsView);
        addDirectionRows("a picture it leaves to the toolkit", QStyle::SP_DialogOkButton);
    }

    void sameIconsAsTheToolkitStyle()
    {
        QFETCH(QStyle::StandardPixmap, pixmap);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, withOption);
        ProgramStyle style;
        QCOMPARE(style.baseStyle()->name(), QStringLiteral("fusion")); // what the toolkit picks here
        QStyleOption option;
        option.direction = direction;
        if (!withOption)
            QGuiApplication::setLayoutDirection(direction);
        const QStyleOption* given = withOption ? &option : nullptr;
        const QIcon actual = style.standardIcon(pixmap, given);
        const QIcon expected = style.baseStyle()->standardIcon(pixmap, given);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        compareIcons(actual, expected);
    }

    // With a desktop icon theme, the arrows come from it, as the toolkit's
    // style takes them.
    void arrowsFromTheIconTheme_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("pixmap");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("withOption");
        addDirectionRows("back", QStyle::SP_ArrowBack);
        addDirectionRows("forward", QStyle::SP_ArrowForward);
        addDirectionRows("left", QStyle::SP_ArrowLeft);
        addDirectionRows("right", QStyle::SP_ArrowRight);
        addDirectionRows("up", QStyle::SP_ArrowUp);
        addDirectionRows("down", QStyle::SP_ArrowDown);
    }

    void arrowsFromTheIconTheme()
    {
        QFETCH(QStyle::StandardPixmap, pixmap);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, withOption);
        TempDataDir themes;
        const QString folder = themes.file("arrows/16x16/actions");
        QVERIFY(QDir().mkpath(folder));
        QFile index(themes.file("arrows/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=arrows\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage arrow(16, 16, QImage::Format_ARGB32);
        arrow.fill(Qt::darkBlue);
        for (const char* name : {"go-previous", "go-next", "go-up", "go-down"})
            QVERIFY(arrow.save(folder + '/' + name + ".png"));
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName("arrows");

        ProgramStyle style;
        QStyleOption option;
        option.direction = direction;
        if (!withOption)
            QGuiApplication::setLayoutDirection(direction);
        const QStyleOption* given = withOption ? &option : nullptr;
        const QString actual = style.standardIcon(pixmap, given).name();
        const QString expected = style.baseStyle()->standardIcon(pixmap, given).name();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QIcon::setThemeName(themeName);
        QIcon::setThemeSearchPaths(searchPaths);
        QVERIFY(actual.startsWith("go-"));
        QCOMPARE(actual, expected);
    }
};

QTEST_MAIN(TestProgramStyle)
#include "test_program_style.moc"
