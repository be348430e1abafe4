#include "records/RecordIcons.h"
#include "IconCompare.h"

#include <QtTest>

using Kind = RecordIcons::Kind;

Q_DECLARE_METATYPE(RecordIcons::Kind)

// The record windows' drawn toolbar pictures: drawn when first shown, in
// the size shown, once for every window of the run, and looking as the
// icons of all four drawn sizes did.
class TestRecordIcons : public QObject
{
    Q_OBJECT

private slots:
    void looksAsAllSizesDrawnAtOnce_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("first") << Kind::First;
        QTest::newRow("edit (turned)") << Kind::Edit;
        QTest::newRow("save (a line)") << Kind::Save;
        QTest::newRow("help (a letter)") << Kind::Help;
        QTest::newRow("picture") << Kind::Picture;
    }

    void looksAsAllSizesDrawnAtOnce()
    {
        QFETCH(Kind, kind);
        const QIcon drawn = RecordIcons::drawnIcon(kind);
        QIcon expected;
        for (const QSize& size : drawn.availableSizes())
            expected.addPixmap(RecordIcons::picture(kind, size.width()));
        compareIcons(drawn, expected);
    }

    void drawsOnlyWhatIsShownAndOnlyOnce()
    {
        const int before = RecordIcons::picturesDrawn();
        const QIcon icon = RecordIcons::drawnIcon(Kind::Last);
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(20, 20), QSize(32, 32), QSize(40, 40)}));
        QCOMPARE(RecordIcons::picturesDrawn(), before);
        QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
        QCOMPARE(RecordIcons::picturesDrawn(), before + 1);

        // The next window's button gets the same icon, with what was drawn.
        const QIcon again = RecordIcons::drawnIcon(Kind::Last);
        QCOMPARE(again.cacheKey(), icon.cacheKey());
        QCOMPARE(again.pixmap(QSize(16, 16), QIcon::Disabled).size(), QSize(16, 16));
        QCOMPARE(RecordIcons::picturesDrawn(), before + 1);
        QCOMPARE(again.pixmap(QSize(16, 16), 2.0).deviceIndependentSize(), QSizeF(16, 16));
        QCOMPARE(RecordIcons::picturesDrawn(), before + 2); // the 32-pixel one
    }
};

QTEST_MAIN(TestRecordIcons)
#include "test_record_icons.moc"
