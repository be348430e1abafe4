/*
 * Builds the display texts of tree items by joining fields with " - ", and compares names with
 * only ASCII letters folded to upper case. The phone and day helpers reshape stored values before
 * they are joined.
 */
#include "TreeText.h"

#include "app/DisplayFormats.h"

#include <cmath>

namespace TreeText {

namespace {

const QString separator = QStringLiteral(" - ");

} // namespace

QString rootItem(const QString& name, const QString& description, const QVariant& dateUpdated)
{
    // A null date gives an empty date part, so the text then ends with " - ".
    const QString date = dateUpdated.isNull() ? QString() : dateTimeText(dateUpdated.toDouble(), true);
    return name + separator + description + separator + date;
}

QString phone(const QVariant& homePhone)
{
    const double value = homePhone.isNull() ? 0.0 : homePhone.toDouble();
    // Rounded to a whole number: 5551234 stays "5551234", 1234567890 gives "(123) 456-7890", and
    // 12345678 gives "(123) 456-78".
    const QString digits = QString::number(static_cast<qint64>(std::llround(value)));
    if (digits.size() <= 7)
        return digits;
    // Built in place: a book of many thousand addresses makes one per item.
    const QStringView d(digits);
    QString text;
    // The four added characters are "(", ")", the space and "-"; digits past the tenth are
    // dropped.
    text.reserve(digits.size() + 4);
    text += QLatin1Char('(');
    text += d.mid(0, 3);
    text += QLatin1String(") ");
    text += d.mid(3, 3);
    text += QLatin1Char('-');
    text += d.mid(6, 4);
    return text;
}

QString addressItem(const QString& lastName, const QString& firstName, const QVariant& homePhone,
                    qint64 id)
{
    const QString phoneText = phone(homePhone);
    const QString idText = QString::number(id);
    QString text;
    // Three separators join the four parts.
    text.reserve(lastName.size() + firstName.size() + phoneText.size() + idText.size() + 3 * separator.size());
    text += lastName;
    text += separator;
    text += firstName;
    text += separator;
    text += phoneText;
    text += separator;
    text += idText;
    return text;
}

QString scheduleDay(const QString& d)
{
    // Reorders the characters, so "ABCDEFGH" gives "EF/GH/ABCD"; nothing checks that they are
    // digits.
    return d.mid(4, 2) + QLatin1Char('/') + d.mid(6, 2) + QLatin1Char('/') + d.left(4);
}

QString scheduleEntryItem(const QString& event, const QString& scheduleDate,
                          const QString& beginTime, const QString& scheduleName)
{
    return event + separator + scheduleDay(scheduleDate) + separator + beginTime + separator
        + scheduleName;
}

bool sameNameIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        // Subtracting 32 turns a to z into A to Z; all other characters, non-ASCII letters
        // included, must match exactly.
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

} // namespace TreeText
