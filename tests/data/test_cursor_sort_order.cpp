#include "data/ConnectionStrings.h"
#include "data/CursorOrder.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "TempDir.h"

#include <QtTest>
#include <algorithm>
#include <cstdint>

// The cursor sorts large tables by ranking each sort field's values once
// instead of comparing values row against row, and shares repeated texts
// between rows as it reads them. Both must give exactly what the plain value
// comparison and a plain read give: these tests hold them against those,
// over values chosen where Unicode case folding is easy to get wrong.
namespace {

int sign(int x)
{
    return (x > 0) - (x < 0);
}

// Characters whose case-insensitive comparison is not plain ASCII: the
// Kelvin sign and long s fold to ASCII letters, final sigma folds to sigma,
// a Deseret capital (outside the 16-bit range) to its small letter, the
// titlecase DŽ to its small form, and lone surrogate halves.
const QStringList trickyPieces = {
    QStringLiteral("a"),      QStringLiteral("A"),      QStringLiteral("k"),
    QStringLiteral("K"),      QString(QChar(0x212A)),   QStringLiteral("s"),
    QStringLiteral("S"),      QString(QChar(0x017F)),   QString(QChar(0x00DF)),
    QString(QChar(0x03C3)),   QString(QChar(0x03C2)),   QString(QChar(0x03A3)),
    QString::fromUcs4(U"\U00010400"), QString::fromUcs4(U"\U00010428"),
    QString(QChar(0x01C5)),   QString(QChar(0x01C6)),   QString(QChar(0x00E9)),
    QString(QChar(0x00C9)),   QString(QChar(0x0130)),   QStringLiteral(" "),
    QStringLiteral("0"),      QString(QChar(0xD801)),   QString(QChar(0xDC00)),
    QString(QChar(0xFFFF)),
};

// A pseudo-random text of up to `longest` pieces; the same seed gives the
// same texts on every run.
QString randomText(std::uint32_t& seed, int longest)
{
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    QString text;
    const int length = static_cast<int>(next() % static_cast<std::uint32_t>(longest + 1));
    for (int i = 0; i < length; ++i)
        text += trickyPieces[static_cast<int>(next() % static_cast<std::uint32_t>(trickyPieces.size()))];
    return text;
}

// Every pair of values ordered by their ranks as compareValues orders them.
void checkRanks(const std::vector<QVariant>& values)
{
    std::vector<const QVariant*> pointers;
    for (const QVariant& value : values)
        pointers.push_back(&value);
    const cursororder::OrderRanks ranks = cursororder::orderRanks(pointers);
    QCOMPARE(ranks.ranks.size(), values.size());
    std::uint32_t highest = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        highest = std::max(highest, ranks.ranks[i]);
        for (std::size_t j = 0; j < values.size(); ++j) {
            const int byValue = sign(cursororder::compareValues(values[i], values[j]));
            const int byRank = ranks.ranks[i] < ranks.ranks[j] ? -1 : (ranks.ranks[i] > ranks.ranks[j] ? 1 : 0);
            if (byValue != byRank)
                QFAIL(qPrintable(QStringLiteral("%1 and %2: compareValues %3, ranks %4")
                                     .arg(values[i].toString(), values[j].toString())
                                     .arg(byValue)
                                     .arg(byRank)));
        }
    }
    QCOMPARE(ranks.highest, highest);
}

QString databasePath(const TempDataDir& dir)
{
    return dir.file(QStringLiteral("Quillery.Mdb"));
}

const QStringList wideColumns = {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                                 QStringLiteral("T4"), QStringLiteral("T5"), QStringLiteral("T6"),
                                 QStringLiteral("T7"), QStringLiteral("T8"), QStringLiteral("NUM"),
                                 QStringLiteral("WHOLE")};

// A table of `count` rows of tricky texts (some empty or null, some rows
// repeated), repeating numbers and whole numbers.
void createWide(const TempDataDir& dir, int count)
{
    SqlConnection connection(databasePath(dir), QString(), true);
    connection.exec(QStringLiteral(
        "CREATE TABLE Wide (ID INTEGER PRIMARY KEY AUTOINCREMENT, T1 TEXT(50), T2 TEXT(50), "
        "T3 TEXT(50), T4 TEXT(50), T5 TEXT(50), T6 TEXT(50), T7 TEXT(50), T8 TEXT(50), "
        "NUM DOUBLE, WHOLE INTEGER)"));
    connection.exec(QStringLiteral("BEGIN"));
    std::uint32_t seed = 7;
    SqlStatement insert(connection, QStringLiteral("INSERT INTO Wide (T1, T2, T3, T4, T5, T6, T7, T8, "
                                                   "NUM, WHOLE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    std::vector<std::vector<QVariant>> texts;
    for (int row = 0; row < count; ++row) {
        std::vector<QVariant> rowTexts;
        if (row % 10 == 9) {
            // Every tenth row repeats an earlier row's texts: equal keys on
            // every field, which must keep table order.
            rowTexts = texts[static_cast<std::size_t>(row - 4)];
        } else {
            for (int c = 1; c <= 8; ++c) {
                // T1 has few distinct values, so that ties need the later fields.
                const QString text = randomText(seed, c == 1 ? 1 : 4);
                rowTexts.push_back(row % 17 == c ? QVariant() : QVariant(text));
            }
        }
        for (int c = 1; c <= 8; ++c)
            insert.bind(c, rowTexts[static_cast<std::size_t>(c - 1)]);
        texts.push_back(rowTexts);
        insert.bind(9, row % 13 == 0 ? QVariant() : QVariant((row * 7 % 50) / 4.0));
        insert.bind(10, QVariant::fromValue<qlonglong>((row * 11 % 40) - 20));
        insert.step();
        insert.reset();
    }
    connection.exec(QStringLiteral("COMMIT"));
}

} // namespace

class TestCursorSortOrder : public QObject
{
    Q_OBJECT

private slots:
    void ranksOfChosenValues()
    {
        std::vector<QVariant> values = {
            QVariant(), QVariant(QString()), QVariant(QStringLiteral("")),
            QVariant::fromValue<qlonglong>(1), QVariant(1.0), QVariant(0.5),
            QVariant::fromValue<qlonglong>(-3), QVariant(-2.75), QVariant(true),
            QVariant(2), QVariant(QStringLiteral("10")), QVariant(QStringLiteral("9")),
            QVariant(QStringLiteral("Smith")), QVariant(QStringLiteral("smith")),
            QVariant(QStringLiteral("SMITH")), QVariant(QStringLiteral("Smithers")),
            QVariant(QStringLiteral("Smit")), QVariant(QStringLiteral("O'Brien")),
            QVariant(QByteArray("bytes")),
        };
        for (const QString& piece : trickyPieces) {
            values.emplace_back(piece);
            values.emplace_back(piece + QStringLiteral("b"));
            values.emplace_back(QStringLiteral("x") + piece);
        }
        checkRanks(values);
    }

    void ranksOfRandomTexts()
    {
        std::uint32_t seed = 12345;
        std::vector<QVariant> values;
        for (int i = 0; i < 500; ++i)
            values.emplace_back(randomText(seed, 4));
        checkRanks(values);
    }

    void ranksOfNoValues()
    {
        const cursororder::OrderRanks ranks = cursororder::orderRanks({});
        QVERIFY(ranks.ranks.empty());
        QCOMPARE(ranks.highest, 0u);
    }

    void sortMatchesValueComparison_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::newRow("one text field") << "T2";
        QTest::newRow("few values, then more") << "T1;T2";
        QTest::newRow("number, then text") << "NUM;T3";
        QTest::newRow("whole number, text, number") << "WHOLE;T1;NUM";
        // Eight fields of hundreds of distinct values each: more ranks than
        // one 64-bit key holds.
        QTest::newRow("eight text fields") << "T1;T2;T3;T4;T5;T6;T7;T8";
    }

    void sortMatchesValueComparison()
    {
        QFETCH(QString, sort);
        TempDataDir dir;
        createWide(dir, 700);

        // The order the plain comparison gives: values as a plain query
        // reads them, equal keys in table order.
        std::vector<std::vector<QVariant>> stored;
        {
            SqlConnection connection(databasePath(dir), QString());
            stored = connection.query(QStringLiteral("SELECT * FROM Wide ORDER BY ID"));
        }
        std::vector<int> fields;
        for (const QString& name : sort.split(QLatin1Char(';')))
            fields.push_back(1 + static_cast<int>(wideColumns.indexOf(name)));
        std::vector<std::size_t> order(stored.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            for (const int f : fields) {
                const auto c = static_cast<std::size_t>(f);
                if (const int r = cursororder::compareValues(stored[a][c], stored[b][c]); r != 0)
                    return r < 0;
            }
            return false;
        });
        QList<qint64> expected;
        for (const std::size_t i : order)
            expected << stored[i][0].toLongLong();

        TableCursor cursor;
        cursor.setConnectionString(PlainConnectionString(dir.path()));
        cursor.setTableName(QStringLiteral("Wide"));
        cursor.open();
        cursor.setSort(sort);
        QList<qint64> shown;
        for (cursor.first(); !cursor.eof(); cursor.next())
            shown << cursor.fieldByName(QStringLiteral("ID")).asInteger();
        QCOMPARE(shown, expected);

        // Sorting before opening takes the same way.
        TableCursor early;
        early.setConnectionString(PlainConnectionString(dir.path()));
        early.setTableName(QStringLiteral("Wide"));
        early.setSort(sort);
        early.open();
        QList<qint64> shownEarly;
        for (early.first(); !early.eof(); early.next())
            shownEarly << early.fieldByName(QStringLiteral("ID")).asInteger();
        QCOMPARE(shownEarly, expected);
    }

    // Enough rows that the reader's sharing of repeated texts fills up and
    // gives up on a column of unique texts; every value must still be the
    // file's own.
    void readValuesMatchTheFile()
    {
        TempDataDir dir;
        {
            SqlConnection connection(databasePath(dir), QString(), true);
            connection.exec(QStringLiteral("CREATE TABLE Mixed (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                           "FEW TEXT(50), UNIQ TEXT(50), MANY TEXT(50), LONGER LONGTEXT, "
                                           "NUM DOUBLE, ANY_TYPE)"));
            connection.exec(QStringLiteral("BEGIN"));
            SqlStatement insert(connection, QStringLiteral("INSERT INTO Mixed (FEW, UNIQ, MANY, LONGER, "
                                                           "NUM, ANY_TYPE) VALUES (?, ?, ?, ?, ?, ?)"));
            const QStringList few = {QStringLiteral("Family"), QStringLiteral("family"), QString(),
                                     QStringLiteral(""), QStringLiteral("Zoë"),
                                     QString::fromUcs4(U"\U00010400x")};
            std::uint32_t seed = 99;
            for (int row = 0; row < 6000; ++row) {
                const QString pick = few[row % few.size()];
                insert.bind(1, pick.isNull() ? QVariant() : QVariant(pick));
                insert.bind(2, QStringLiteral("unique %1").arg(row));
                insert.bind(3, QStringLiteral("many %1").arg(row * 7919 % 2500));
                insert.bind(4, QString(140 + row % 3, QLatin1Char('L')) + QString::number(row % 5));
                insert.bind(5, row * 0.25);
                // A column without a type holds whatever is written.
                insert.bind(6, row % 3 == 0 ? QVariant::fromValue<qlonglong>(row)
                                            : QVariant(randomText(seed, 3)));
                insert.step();
                insert.reset();
            }
            connection.exec(QStringLiteral("COMMIT"));
        }

        std::vector<std::vector<QVariant>> stored;
        {
            SqlConnection connection(databasePath(dir), QString());
            stored = connection.query(QStringLiteral("SELECT * FROM Mixed ORDER BY ID"));
        }
        TableCursor cursor;
        cursor.setConnectionString(PlainConnectionString(dir.path()));
        cursor.setTableName(QStringLiteral("Mixed"));
        cursor.open();
        QCOMPARE(cursor.recordCount(), static_cast<int>(stored.size()));
        std::size_t row = 0;
        for (cursor.first(); !cursor.eof(); cursor.next(), ++row) {
            for (int c = 0; c < cursor.fieldCount(); ++c) {
                const QVariant shown = cursor.field(c).value();
                const QVariant& expected = stored[row][static_cast<std::size_t>(c)];
                if (shown.typeId() != expected.typeId() || shown.isNull() != expected.isNull()
                    || shown != expected)
                    QFAIL(qPrintable(QStringLiteral("row %1, field %2: %3 instead of %4")
                                         .arg(row)
                                         .arg(c)
                                         .arg(shown.toString(), expected.toString())));
            }
        }
        QCOMPARE(row, stored.size());

        // A query cursor reads the same way.
        TableCursor query;
        query.setConnectionString(PlainConnectionString(dir.path()));
        query.setCommandText(QStringLiteral("SELECT FEW, MANY, ANY_TYPE FROM Mixed ORDER BY ID"));
        query.open();
        row = 0;
        for (query.first(); !query.eof(); query.next(), ++row) {
            QCOMPARE(query.field(0).value(), stored[row][1]);
            QCOMPARE(query.field(1).value(), stored[row][3]);
            QCOMPARE(query.field(2).value(), stored[row][6]);
        }
        QCOMPARE(row, stored.size());
    }
};

QTEST_GUILESS_MAIN(TestCursorSortOrder)
#include "test_cursor_sort_order.moc"
