/*
 * Rules of the address window that need no widget: reading names out of the selected-address text,
 * the book filter, the row caption, the delete question, fixed lists, and the arithmetic that lays
 * out the lower panel. Each function works only on its arguments and can be called alone.
 */
#include "AddressRules.h"

#include <algorithm>

namespace AddressRules {

OpeningNames namesFromSelectedAddress(const QString& selectedAddressName, const QString& book)
{
    OpeningNames names;
    const QString separator = QStringLiteral(" - ");
    QStringList parts;
    // For example, book "Mum - Dad" with text "Mum - Dad - Lee - Ann - 555" cuts the prefix and
    // leaves "Lee - Ann - 555". That splits into three parts, and the phone is then dropped.
    if (!book.isEmpty() && selectedAddressName.startsWith(book + separator)) {
        // The book's own name may hold the separator: it is taken off whole.
        parts = selectedAddressName.mid(book.size() + separator.size()).split(separator);
    } else {
        const QStringList segments = selectedAddressName.split(separator);
        if (segments.size() < 2)
            return names;
        // With no matching book, the first segment is taken as the book and dropped. "Work - Lee"
        // gives parts ["Lee"]: last name Lee and an empty first name.
        parts = segments.mid(1); // the book is not used
    }
    // Only three or more parts are read as ending in a phone; two parts are just the last and
    // first name.
    if (parts.size() >= 3)
        parts.removeLast(); // the telephone
    names.lastName = parts.value(0);
    // Parts after the first are joined again with the separator. An empty list gives an empty
    // first name.
    names.firstName = parts.mid(1).join(QStringLiteral(" - "));
    return names;
}

OpeningNames openingNames(const QString& selectedAddressName, const QString& lastNameKey,
                          const QString& firstNameKey, const QString& book)
{
    if (selectedAddressName.isEmpty())
        return {};
    if (!lastNameKey.isEmpty() || !firstNameKey.isEmpty())
        return {lastNameKey, firstNameKey};
    return namesFromSelectedAddress(selectedAddressName, book);
}

QString bookFilter(const QString& book)
{
    QString quoted = book;
    // Each ' becomes '', so a book named it's gives [ADBOOKID] = 'it''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("[ADBOOKID] = '") + quoted + QLatin1Char('\'');
}

const QStringList& salutations()
{
    static const QStringList list{"Mr.", "Mrs.", "Ms.", "None"};
    return list;
}

QStringList letterTabs()
{
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    return letters;
}

QString rowCaption(const QString& book, const QString& lastName, const QString& firstName,
                   const QString& homePhoneShown)
{
    const QString dash = QStringLiteral(" - ");
    return book + dash + lastName + dash + firstName + dash + homePhoneShown;
}

QString deleteQuestion(const QString& lastName)
{
    return QStringLiteral("Do You want to Delete Address - ") + lastName + QStringLiteral(" ?");
}

LowerPanel lowerPanel(int windowHeight, int memoTop)
{
    LowerPanel p;
    // For example, height 500 and memoTop 200 give a memo of 90, checks at 295, labels at 315 and
    // 335, and stamps at 317 and 337. Any height of 410 or less gives a zero-height memo.
    p.memoHeight = std::max(0, windowHeight - 410);
    p.checksTop = memoTop + p.memoHeight + 5;
    p.updatedLabelTop = p.checksTop + 20;
    p.updatedStampTop = p.checksTop + 22;
    p.createdLabelTop = p.updatedLabelTop + 20;
    p.createdStampTop = p.createdLabelTop + 2;
    return p;
}

} // namespace AddressRules
