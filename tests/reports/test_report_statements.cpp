/*
 * Checks the exact SQL text that addressSelection, scheduleSelection, scheduleDetailFilter and
 * noteSelection build from the choices a report window holds. Each data function pairs inputs with
 * the full expected statement, spacing included, so any change to a clause, to quote doubling or
 * to the ORDER BY tail shows up as a string mismatch.
 */
#include "reports/ReportStatements.h"

#include <QtTest>

using namespace ReportStatements;

// Lets AddressChoices be used as a QTest data column.
Q_DECLARE_METATYPE(ReportStatements::AddressChoices)

namespace {

// The shared column list and WHERE prefix; each row appends its own conditions and ORDER BY.
const QString addressSelect =
    "SELECT [ADBOOKID],[LASTNAME],[FIRSTNAME],[ADDRESS1],[CITY],[STATE],[COUNTRY],[ZIP],[ZIPEXT],"
    "[SALUTATION],[HOMEPHONE],[BUSIPHONE],[CARPHONE],[ADEMAIL1] FROM Addresses WHERE ";

// Baseline choices: the Family book, last names A to M. Most rows copy this and change one field.
AddressChoices familyAtoM()
{
    AddressChoices c;
    c.book = "Family";
    c.fromName = "A";
    c.toName = "M";
    return c;
}

} // namespace

// The statements the report windows compose, as text.
class TestReportStatements : public QObject
{
    Q_OBJECT

private slots:
    void addressStatements_data()
    {
        QTest::addColumn<AddressChoices>("choices");
        QTest::addColumn<QString>("statement");

        AddressChoices example = familyAtoM();
        example.birthdayCard = true;
        example.sort = AddressSort::City;
        // A one-character to-name gets a "z" appended, so "M" becomes the bound "Mz" and still
        // takes in names such as Miller. Each True check clause is followed by two spaces.
        QTest::newRow("the book Family, A to M, birthday cards, by city")
            << example
            << "SELECT [ADBOOKID],[LASTNAME],[FIRSTNAME],[ADDRESS1],[CITY],[STATE],[COUNTRY],[ZIP],[ZIPEXT],"
               "[SALUTATION],[HOMEPHONE],[BUSIPHONE],[CARPHONE],[ADEMAIL1] FROM Addresses WHERE ADBOOKID = "
               "'Family' AND LASTNAME >= 'A' AND LASTNAME <= 'Mz' AND [BRTHCD] = True  ORDER BY [CITY] ASC ";

        AddressChoices blank;
        // With nothing typed, the from bound stays as LASTNAME >= '', there is no upper bound, and
        // sorting defaults to last name.
        QTest::newRow("nothing typed") << blank << addressSelect + "LASTNAME >= '' ORDER BY [LASTNAME] ASC ";

        AddressChoices all = familyAtoM();
        all.allBooks = true;
        // allBooks drops the book clause even though Family is set.
        QTest::newRow("all books") << all
                                   << addressSelect + "LASTNAME >= 'A' AND LASTNAME <= 'Mz' ORDER BY [LASTNAME] ASC ";

        AddressChoices blankBook = familyAtoM();
        blankBook.book = "   ";
        // A book of only spaces counts as no book.
        QTest::newRow("blank book") << blankBook
                                    << addressSelect + "LASTNAME >= 'A' AND LASTNAME <= 'Mz' ORDER BY [LASTNAME] ASC ";

        AddressChoices twoCharacters = familyAtoM();
        twoCharacters.toName = " M";
        // " M" is two characters, so no "z" is added; trimming then leaves M.
        QTest::newRow("to-name typed after a blank")
            << twoCharacters
            << addressSelect + "ADBOOKID = 'Family' AND LASTNAME >= 'A' AND LASTNAME <= 'M' ORDER BY [LASTNAME] ASC ";

        AddressChoices blankTo = familyAtoM();
        blankTo.toName = "  ";
        // A to-name of spaces drops the upper bound.
        QTest::newRow("blank to-name") << blankTo
                                       << addressSelect + "ADBOOKID = 'Family' AND LASTNAME >= 'A' ORDER BY [LASTNAME] ASC ";

        AddressChoices from = familyAtoM();
        from.fromName = " Mc";
        from.toName = "Smith ";
        // The from-name is used untrimmed. "Smith " is longer than one character, so it is trimmed
        // and gets no "z".
        QTest::newRow("from-name as typed, to-name trimmed")
            << from
            << addressSelect + "ADBOOKID = 'Family' AND LASTNAME >= ' Mc' AND LASTNAME <= 'Smith' ORDER BY [LASTNAME] ASC ";

        AddressChoices quotes;
        quotes.book = "Mary's";
        quotes.fromName = "O'Brien";
        quotes.toName = "O'Neil";
        quotes.byType = true;
        quotes.type = "Kid's";
        // Every quoted value has its single quotes doubled.
        QTest::newRow("quotes doubled")
            << quotes
            << addressSelect + "ADBOOKID = 'Mary''s' AND LASTNAME >= 'O''Brien' AND LASTNAME <= 'O''Neil' "
                               "AND [ADTYPE] = 'Kid''s' ORDER BY [LASTNAME] ASC ";

        AddressChoices one;
        one.toName = "'";
        // A lone quote is one character long, so it is doubled and then given the "z".
        QTest::newRow("a lone quote as to-name") << one
                                                 << addressSelect + "LASTNAME >= '' AND LASTNAME <= '''z' ORDER BY [LASTNAME] ASC ";

        AddressChoices checks;
        checks.birthdayCard = checks.birthdayGift = checks.christmasCard = checks.christmasGift = true;
        checks.byType = true;
        checks.type = "Friend";
        // The check clauses come in a fixed order: birthday card, birthday gift, Christmas card,
        // Christmas gift, then type.
        QTest::newRow("every filter")
            << checks
            << addressSelect + "LASTNAME >= '' AND [BRTHCD] = True  AND [BRTHGF] = True  AND [XMASCD] = True  "
                               "AND [XMASGF] = True  AND [ADTYPE] = 'Friend' ORDER BY [LASTNAME] ASC ";

        AddressChoices blankType;
        blankType.byType = true;
        blankType.type = " ";
        // A type of spaces adds no type clause, even with byType set.
        QTest::newRow("type checked but blank") << blankType << addressSelect + "LASTNAME >= '' ORDER BY [LASTNAME] ASC ";

        // AreaCode sorts on the home phone column.
        const QList<QPair<AddressSort, QString>> sorts{{AddressSort::LastName, "[LASTNAME]"},
                                                       {AddressSort::FirstName, "[FIRSTNAME]"},
                                                       {AddressSort::City, "[CITY]"},
                                                       {AddressSort::State, "[STATE]"},
                                                       {AddressSort::Zip, "[ZIP]"},
                                                       {AddressSort::AreaCode, "[HOMEPHONE]"}};
        for (const auto& [sort, column] : sorts) {
            AddressChoices c;
            c.sort = sort;
            QTest::newRow(qPrintable("sorted by " + column))
                << c << addressSelect + "LASTNAME >= '' ORDER BY " + column + " ASC ";
        }
    }
    void addressStatements()
    {
        QFETCH(AddressChoices, choices);
        QFETCH(QString, statement);
        QCOMPARE(addressSelection(choices), statement);
    }

    void scheduleStatements_data()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("filter");
        const QString select = "SELECT [ScheduleName],[ScheduleDesc],[ScheduleIcon],[ScheduleMemo] FROM Schedule WHERE ";
        // The schedule name is matched exactly, and the detail filter doubles quotes the same way.
        QTest::newRow("Work") << "Work"
                              << "SELECT [ScheduleName],[ScheduleDesc],[ScheduleIcon],[ScheduleMemo] FROM Schedule "
                                 "WHERE ScheduleName = 'Work' ORDER BY [ScheduleName] ASC "
                              << "[ScheduleName] = 'Work'";
        QTest::newRow("quote") << "Mary's" << select + "ScheduleName = 'Mary''s' ORDER BY [ScheduleName] ASC "
                               << "[ScheduleName] = 'Mary''s'";
        // A blank name leaves WHERE with no condition before ORDER BY, while the detail filter
        // keeps the spaces as they are.
        QTest::newRow("blank") << "  " << select + " ORDER BY [ScheduleName] ASC " << "[ScheduleName] = '  '";
    }
    void scheduleStatements()
    {
        QFETCH(QString, schedule);
        QFETCH(QString, statement);
        QFETCH(QString, filter);
        QCOMPARE(scheduleSelection(schedule), statement);
        QCOMPARE(scheduleDetailFilter(schedule), filter);
    }

    void noteStatements_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("gathered");
        QTest::addColumn<QString>("statement");
        const QString select =
            "SELECT [NoteBookName],[NoteBookDesc],[NoteBookIcon],[NoteBookMemo],[DateCreated] FROM NoteBook WHERE ";
        // Gathered names are joined with OR in the order given; the choice is used only when
        // nothing was gathered.
        QTest::newRow("Shopping and Work gathered")
            << "Work" << QStringList{"Shopping", "Work"}
            << "SELECT [NoteBookName],[NoteBookDesc],[NoteBookIcon],[NoteBookMemo],[DateCreated] FROM NoteBook "
               "WHERE NoteBookName = 'Shopping' OR NoteBookName = 'Work' ORDER BY [NoteBookName] ASC ";
        QTest::newRow("the choice alone") << "Work" << QStringList{}
                                          << select + "NoteBookName = 'Work' ORDER BY [NoteBookName] ASC ";
        // Recipes is ignored because Shopping was gathered.
        QTest::newRow("gathered without the choice")
            << "Recipes" << QStringList{"Shopping"} << select + "NoteBookName = 'Shopping' ORDER BY [NoteBookName] ASC ";
        QTest::newRow("quotes") << "" << QStringList{"Mom's", "Dad's"}
                                << select + "NoteBookName = 'Mom''s' OR NoteBookName = 'Dad''s' ORDER BY [NoteBookName] ASC ";
        // A blank choice with nothing gathered leaves WHERE empty.
        QTest::newRow("nothing") << " " << QStringList{} << select + " ORDER BY [NoteBookName] ASC ";
    }
    void noteStatements()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, gathered);
        QFETCH(QString, statement);
        QCOMPARE(noteSelection(choice, gathered), statement);
    }
};

QTEST_GUILESS_MAIN(TestReportStatements)
#include "test_report_statements.moc"
