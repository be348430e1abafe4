/*
 * Converts telephone numbers between stored float values, bare digit strings and the picture text.
 * It also works out the entry's text and caret after each keystroke. edit drives the rest: it
 * takes the digits from the old and new text with digitsOf, limits them to MaxDigits, formats them
 * with formatDigits and places the caret with caretAfterDigits.
 */
#include "PhoneFormat.h"

#include <cmath>

namespace PhoneFormat {

namespace {
const QString picture = QStringLiteral("(###) ###-####");
} // namespace

QString formatDigits(const QString& digits)
{
    if (digits.isEmpty())
        return {};
    const qsizetype leftmostPlace = picture.indexOf(QLatin1Char('#'));
    QString shown;
    qsizetype next = digits.size() - 1; // the rightmost digit not placed yet
    for (qsizetype i = picture.size() - 1; i >= 0; --i) {
        const QChar c = picture[i];
        if (c != QLatin1Char('#')) {
            shown.prepend(c);
        } else if (next >= 0) {
            // The leftmost place takes every digit still left, so "123456789012" shows as "(12345)
            // 678-9012".
            if (i == leftmostPlace) {
                shown.prepend(digits.left(next + 1));
                next = -1;
            } else {
                shown.prepend(digits[next--]);
            }
        }
    }
    return shown;
}

QString format(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok)
        return {};
    // The value is rounded to a whole number and its sign dropped before formatting, so -5551234.4
    // shows as "() 555-1234".
    return formatDigits(QString::number(std::llround(std::fabs(value))));
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QVariant valueOf(const QString& digits)
{
    if (digits.isEmpty())
        return QVariant();
    return QVariant(digits.toDouble());
}

int caretAfterDigits(const QString& formatted, int count)
{
    int seen = 0;
    for (qsizetype i = 0; i < formatted.size(); ++i) {
        const QChar c = formatted[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        // A count of 0 puts the caret before the first digit. With "() 555-1234" and a count of 3,
        // the caret lands at 6, just before the "-". Text with fewer digits than count puts the
        // caret at the end.
        if (seen == count)
            return static_cast<int>(i);
        ++seen;
        if (seen == count)
            return static_cast<int>(i) + 1;
    }
    return static_cast<int>(formatted.size());
}

Edit edit(const QString& before, const QString& after, int caretAfter)
{
    const QString oldDigits = digitsOf(before);
    QString digits = digitsOf(after);
    int digitsBeforeCaret = static_cast<int>(digitsOf(after.left(caretAfter)).size());
    if (digits.size() > MaxDigits) {
        if (oldDigits.size() >= MaxDigits) {
            // A full number takes no more digits: the text stays as it was,
            // the caret where it stood before the keystroke.
            digits = oldDigits;
            // Moves the caret back by the number of digits the keystroke added, so typing one
            // digit into a full number lowers the count by one.
            digitsBeforeCaret = std::max(0, digitsBeforeCaret - static_cast<int>(digitsOf(after).size() - oldDigits.size()));
        } else {
            digits = digits.left(MaxDigits);
        }
    }
    // After a long paste is cut to its first ten digits, the caret cannot stand past the last
    // digit kept.
    digitsBeforeCaret = std::min(digitsBeforeCaret, static_cast<int>(digits.size()));
    Edit result;
    result.digits = digits;
    result.text = formatDigits(digits);
    result.caret = caretAfterDigits(result.text, digitsBeforeCaret);
    return result;
}

} // namespace PhoneFormat
