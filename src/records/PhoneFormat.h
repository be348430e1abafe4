#pragma once

#include <QString>
#include <QVariant>

// Telephone numbers are stored as whole numbers in a float field and shown
// with the picture "(###) ###-####": the digits fill the "#" places from the
// right; places left of the first digit stay empty and take no room, so
// 5551234 shows as "() 555-1234". A number longer than the picture keeps its
// extra digits in the leftmost place. An empty field shows nothing.
namespace PhoneFormat {

inline constexpr int MaxDigits = 10;

// The digits placed into the picture; empty digits give an empty text.
QString formatDigits(const QString& digits);

// A stored value (null, or a number) as shown.
QString format(const QVariant& stored);

// Every digit of `text`, in order.
QString digitsOf(const QString& text);

// The value to store for `digits`: null when there are none.
QVariant valueOf(const QString& digits);

// What the entry shows after the user changed its text from `before` to
// `after`, the caret standing at `caretAfter`. The user types digits only:
// anything else is dropped, the text is formatted again and the caret stays
// after the same digit. Deleting a literal ("(", ")", " ", "-") only moves
// the caret past it. More than ten digits are not taken: typing into a full
// number changes nothing, a longer paste keeps its first ten digits.
struct Edit
{
    QString digits;
    QString text;
    int caret = 0;
};
Edit edit(const QString& before, const QString& after, int caretAfter);

// The caret position in `formatted` just after its `count`-th digit (before
// the first digit when `count` is 0).
int caretAfterDigits(const QString& formatted, int count);

} // namespace PhoneFormat
