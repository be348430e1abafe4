#pragma once

#include "TempDir.h"
#include "app/Clock.h"
#include "app/TGlobals.h"
#include "data/ConnectionStrings.h"
#include "data/DatabaseFile.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportStatements.h"

#include <QtTest>
#include <memory>

// A real database file in a temporary data folder, rows put straight into
// it, and query cursors over it, for the report tests.
namespace reporttest {

struct Address
{
    Address(QString book, QString last, QString first = {}, QString street = {}, QString city = {},
            QString state = {}, QString zip = {}, QVariant phone = {}, QString salutation = {})
        : book(book), last(last), first(first), street(street), city(city), state(state), zip(zip),
          phone(phone), salutation(salutation)
    {
    }
    QString book;
    QString last;
    QString first;
    QString street;
    QString city;
    QString state;
    QString zip;
    QVariant phone;
    QString salutation;
};

inline void prepare(const TempDataDir& dir)
{
    Globals() = TGlobals{};
    Globals().AppDir = dir.path();
    Globals().DatabasePath = dir.file(QStringLiteral("Quillery.Mdb"));
    QCOMPARE(prepareDatabaseFile(dir.path()).kind, DatabaseFileStatus::Created);
}

inline void exec(const TempDataDir& dir, const QString& sql, const std::vector<QVariant>& params = {})
{
    SqlConnection c(dir.file(QStringLiteral("Quillery.Mdb")), QString());
    c.query(sql, params);
}

inline void add(const TempDataDir& dir, const Address& a)
{
    const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    exec(dir,
         QStringLiteral("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, ADDRESS1, CITY, STATE, ZIP, "
                        "HOMEPHONE, SALUTATION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {orNull(a.book), orNull(a.last), orNull(a.first), orNull(a.street), orNull(a.city), orNull(a.state),
          orNull(a.zip), a.phone, orNull(a.salutation)});
}

// `count` addresses "Name 001", "Name 002", ... in one book.
inline void addMany(const TempDataDir& dir, int count)
{
    SqlConnection c(dir.file(QStringLiteral("Quillery.Mdb")), QString());
    c.exec(QStringLiteral("BEGIN"));
    for (int i = 1; i <= count; ++i)
        c.query(QStringLiteral("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, ADDRESS1, CITY, STATE, ZIP, "
                               "HOMEPHONE) VALUES ('Family', ?, 'Pat', '1 Main St', 'Springfield', 'IL', '62704', "
                               "5551234567)"),
                {QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0'))});
    c.exec(QStringLiteral("COMMIT"));
}

inline void openQuery(TableCursor& cursor, const TempDataDir& dir, const QString& sql)
{
    cursor.close();
    cursor.setConnectionString(PlainConnectionString(dir.path()));
    cursor.setCommandText(sql);
    cursor.open();
}

// The statement selecting every address of every book.
inline QString allAddresses()
{
    ReportStatements::AddressChoices c;
    c.allBooks = true;
    return ReportStatements::addressSelection(c);
}

// A form letter from Salem, OR greeting "Dear First Last:" and signed by Pat;
// the tests vary the sender's name, street and the body.
inline ReportPrinting::FormLetterText sampleLetter(const QString& senderName, const QString& senderAddress,
                                                   const QString& body)
{
    ReportPrinting::FormLetterText letter;
    letter.senderName = senderName;
    letter.senderAddress = senderAddress;
    letter.senderCity = QStringLiteral("Salem");
    letter.senderState = QStringLiteral("OR");
    letter.senderZip = QStringLiteral("97301");
    letter.greetingWord = QStringLiteral("Dear");
    letter.greetingForm = QStringLiteral("First Name + Last Name");
    letter.colon = true;
    letter.body = body;
    letter.closing = QStringLiteral("Sincerely");
    letter.signature = QStringLiteral("Pat");
    return letter;
}

// What each report test starts from: a fresh data folder with an empty
// database, the clock stopped at a known moment (the page headers print it),
// and a selection cursor. A test class calls start() in init() and stop() in
// cleanup().
struct ReportFixture
{
    std::unique_ptr<TempDataDir> dir;
    TableCursor selection;

    void start()
    {
        dir = std::make_unique<TempDataDir>();
        prepare(*dir);
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 15, 30)));
    }
    void stop()
    {
        selection.close();
        dir.reset();
        Clock::setFixed(QDateTime());
    }
};

} // namespace reporttest
