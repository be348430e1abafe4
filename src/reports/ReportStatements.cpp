/*
 * Builds the report SELECT statements as text from the window's choices. selectPart brackets each
 * column name and orderColumn maps the sort choice to a bracketed column. Each selection joins
 * these with a WHERE clause, and every typed value in it passes through quoted. The field lists
 * are function-local statics, built on the first call and returned by reference.
 */
#include "ReportStatements.h"

namespace ReportStatements {

namespace {

QString selectPart(const QStringList& fields)
{
    QString select = QStringLiteral("SELECT ");
    for (const QString& name : fields)
        select += QLatin1Char('[') + name + QStringLiteral("],");
    // Drops the comma after the last column, so a list of A and B gives "SELECT [A],[B]".
    select.chop(1);
    return select;
}

QString orderColumn(AddressSort sort)
{
    switch (sort) {
    case AddressSort::LastName: return QStringLiteral("[LASTNAME]");
    case AddressSort::FirstName: return QStringLiteral("[FIRSTNAME]");
    case AddressSort::City: return QStringLiteral("[CITY]");
    case AddressSort::State: return QStringLiteral("[STATE]");
    case AddressSort::Zip: return QStringLiteral("[ZIP]");
    // A ten-digit number orders by its area code first.
    case AddressSort::AreaCode: return QStringLiteral("[HOMEPHONE]");
    }
    // Reached only when sort holds a value outside the enumerators, and falls back to last name.
    return QStringLiteral("[LASTNAME]");
}

} // namespace

QString quoted(const QString& value)
{
    QString inner = value;
    // Example: O'Brien becomes 'O''Brien'.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

const QStringList& addressFields()
{
    static const QStringList fields{
        QStringLiteral("ADBOOKID"), QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"),
        QStringLiteral("ADDRESS1"), QStringLiteral("CITY"), QStringLiteral("STATE"),
        QStringLiteral("COUNTRY"), QStringLiteral("ZIP"), QStringLiteral("ZIPEXT"),
        QStringLiteral("SALUTATION"), QStringLiteral("HOMEPHONE"), QStringLiteral("BUSIPHONE"),
        QStringLiteral("CARPHONE"), QStringLiteral("ADEMAIL1")};
    return fields;
}

QString addressSelection(const AddressChoices& c, const QString& table)
{
    QString where = QStringLiteral(" WHERE ");
    // The book is tested trimmed but quoted as typed.
    if (!c.allBooks && !c.book.trimmed().isEmpty())
        where += QStringLiteral("ADBOOKID = ") + quoted(c.book) + QStringLiteral(" AND ");
    where += QStringLiteral("LASTNAME >= ") + quoted(c.fromName);
    const QString to = c.toName.trimmed();
    if (!to.isEmpty()) {
        // One typed letter means every name that begins with it.
        const QString upper = c.toName.size() == 1 ? to + QLatin1Char('z') : to;
        where += QStringLiteral(" AND LASTNAME <= ") + quoted(upper);
    }
    // Each ticked option adds one more equality with True, combined with AND.
    if (c.birthdayCard)
        where += QStringLiteral(" AND [BRTHCD] = True ");
    if (c.birthdayGift)
        where += QStringLiteral(" AND [BRTHGF] = True ");
    if (c.christmasCard)
        where += QStringLiteral(" AND [XMASCD] = True ");
    if (c.christmasGift)
        where += QStringLiteral(" AND [XMASGF] = True ");
    if (c.byType && !c.type.trimmed().isEmpty())
        where += QStringLiteral(" AND [ADTYPE] = ") + quoted(c.type);
    // The statement has the form SELECT columns FROM table WHERE … ORDER BY column ASC, and table
    // is inserted without brackets or quotes.
    return selectPart(addressFields()) + QStringLiteral(" FROM ") + table + where
           + QStringLiteral(" ORDER BY ") + orderColumn(c.sort) + QStringLiteral(" ASC ");
}

const QStringList& scheduleFields()
{
    static const QStringList fields{QStringLiteral("ScheduleName"), QStringLiteral("ScheduleDesc"),
                                    QStringLiteral("ScheduleIcon"), QStringLiteral("ScheduleMemo")};
    return fields;
}

QString scheduleSelection(const QString& scheduleText)
{
    QString where = QStringLiteral(" WHERE ");
    if (!scheduleText.trimmed().isEmpty())
        where += QStringLiteral("ScheduleName = ") + quoted(scheduleText);
    return selectPart(scheduleFields()) + QStringLiteral(" FROM Schedule") + where
           + QStringLiteral(" ORDER BY [ScheduleName] ASC ");
}

QString scheduleDetailFilter(const QString& scheduleText)
{
    // Quoted the same way as in scheduleSelection, so the filter and the selection compare the
    // same text.
    return QStringLiteral("[ScheduleName] = ") + quoted(scheduleText);
}

const QStringList& noteFields()
{
    static const QStringList fields{QStringLiteral("NoteBookName"), QStringLiteral("NoteBookDesc"),
                                    QStringLiteral("NoteBookIcon"), QStringLiteral("NoteBookMemo"),
                                    QStringLiteral("DateCreated")};
    return fields;
}

QString noteSelection(const QString& choiceText, const QStringList& gathered)
{
    QString condition;
    // The choice is used only when nothing has been gathered. Otherwise each gathered name adds
    // one equality, joined by OR, and the choice is ignored; for example, A and B give
    // NoteBookName = 'A' OR NoteBookName = 'B'.
    if (!choiceText.trimmed().isEmpty() && gathered.isEmpty()) {
        condition = QStringLiteral("NoteBookName = ") + quoted(choiceText);
    } else {
        QStringList terms;
        for (const QString& name : gathered)
            terms << QStringLiteral("NoteBookName = ") + quoted(name);
        condition = terms.join(QStringLiteral(" OR "));
    }
    return selectPart(noteFields()) + QStringLiteral(" FROM NoteBook WHERE ") + condition
           + QStringLiteral(" ORDER BY [NoteBookName] ASC ");
}

} // namespace ReportStatements
