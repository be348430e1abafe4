#pragma once

#include <QString>
#include <QStringList>

// The SELECT statements the report windows compose from the user's choices.
// Typed values go between single quotes with any quote inside doubled, so a
// name like O'Brien selects what it says and cannot change the statement.
namespace ReportStatements {

// `value` between single quotes, its quotes doubled.
QString quoted(const QString& value);

enum class AddressSort { LastName, FirstName, City, State, Zip, AreaCode };

// The choices of the name and address report window.
struct AddressChoices
{
    QString book;        // the address book text as shown
    bool allBooks = false;
    QString fromName;    // Edit1, exactly as typed
    QString toName;      // Edit2, exactly as typed
    bool birthdayCard = false;
    bool birthdayGift = false;
    bool christmasCard = false;
    bool christmasGift = false;
    bool byType = false;
    QString type;        // the address type text as shown
    AddressSort sort = AddressSort::LastName;
};

// The fourteen columns the name and address reports read, in order.
const QStringList& addressFields();
QString addressSelection(const AddressChoices& choices, const QString& table = QStringLiteral("Addresses"));

// The schedule report: the one schedule named in the choice.
const QStringList& scheduleFields();
QString scheduleSelection(const QString& scheduleText);
// The detail cursor's filter for the same schedule.
QString scheduleDetailFilter(const QString& scheduleText);

// The clip notes report: the gathered notes, or the one in the choice when
// none are gathered.
const QStringList& noteFields();
QString noteSelection(const QString& choiceText, const QStringList& gathered);

} // namespace ReportStatements
