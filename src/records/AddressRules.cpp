#include "AddressRules.h"

#include <algorithm>

namespace AddressRules {

namespace {

// The first n characters; nothing when n is not positive (Delphi's Copy).
QString firstChars(const QString& text, qsizetype n)
{
    return n > 0 ? text.left(n) : QString();
}

// The text from the second character after the first "-"; from the second
// character when there is no "-" (Delphi's Copy(v, Pos('-', v) + 2, ...)).
QString afterFirstHyphen(const QString& text)
{
    return text.mid(text.indexOf(QLatin1Char('-')) + 2);
}

// What stands before the first "-", less its last character.
QString beforeFirstHyphen(const QString& text)
{
    return firstChars(text, text.indexOf(QLatin1Char('-')) - 1);
}

} // namespace

OpeningNames namesFromSelectedAddress(const QString& selectedAddressName)
{
    OpeningNames names;
    if (selectedAddressName.isEmpty())
        return names;
    QString v = afterFirstHyphen(selectedAddressName); // the book is not used
    names.lastName = beforeFirstHyphen(v);
    v = afterFirstHyphen(v);
    names.firstName = beforeFirstHyphen(v);
    return names;
}

QString bookFilter(const QString& book)
{
    QString quoted = book;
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
    p.memoHeight = std::max(0, windowHeight - 410);
    p.checksTop = memoTop + p.memoHeight + 5;
    p.updatedLabelTop = p.checksTop + 20;
    p.updatedStampTop = p.checksTop + 22;
    p.createdLabelTop = p.updatedLabelTop + 20;
    p.createdStampTop = p.createdLabelTop + 2;
    return p;
}

} // namespace AddressRules
