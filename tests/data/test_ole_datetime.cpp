/*
 * Checks that toOleDateTime and fromOleDateTime convert a moment to a day count from 30 December
 * 1899 in both directions, with the time of day as the fraction.
 */
#include "data/OleDateTime.h"

#include <QtTest>

class TestOleDateTime : public QObject
{
    Q_OBJECT

private slots:
    void convertsBothWays_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<double>("value");
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        // 1 January 1900 is two days after day zero.
        QTest::newRow("first of 1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
        // 18:00 is three quarters of a day, giving the fraction .75.
        QTest::newRow("evening") << QDateTime(QDate(2026, 12, 13), QTime(18, 0)) << 46369.75;
        // Before day zero the fraction still counts forward: -1.25 is 29 December at 06:00, not
        // 1.25 days back.
        QTest::newRow("before day zero") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
        // 86399999 of the 86400000 milliseconds in a day have passed.
        QTest::newRow("last millisecond")
            << QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59, 999)) << 36526.0 + 86399999.0 / 86400000.0;
    }

    void convertsBothWays()
    {
        QFETCH(QDateTime, moment);
        QFETCH(double, value);
        QCOMPARE(toOleDateTime(moment), value);
        QCOMPARE(fromOleDateTime(value), moment);
    }

    void roundsToTheNearestMillisecond()
    {
        // A stored value a hair below midnight reads as the next day, not 23:59:59.999.
        QCOMPARE(fromOleDateTime(2.0 - 1e-12), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    }
};

QTEST_GUILESS_MAIN(TestOleDateTime)
#include "test_ole_datetime.moc"
