/*
 * Turns row values into the strings the reports draw: name and town lines, phone numbers, letter
 * greetings, memo and event texts on one line, dates, and a wrapped letter body. Results depend
 * only on the arguments and, for wrapLines, on the measure callback it is given.
 */
#include "ReportTexts.h"

#include <QRegularExpression>

namespace ReportTexts {

QString nameLine(const QString& lastName, const QString& firstName)
{
    // Emptiness is tested before trimming, and the text is trimmed afterwards.
    if (lastName.isEmpty())
        return {};
    QString line = lastName.trimmed();
    if (!firstName.isEmpty())
        line += QStringLiteral(", ") + firstName.trimmed();
    return line;
}

QString townLine(const QString& city, const QString& state, const QString& zip)
{
    if (city.isEmpty())
        return {};
    // The city is used as stored, with no trimming.
    QString line = city;
    if (!state.isEmpty())
        line += QLatin1Char(',') + state;
    if (!zip.isEmpty())
        line += QLatin1Char(',') + zip;
    return line;
}

QString listPhone(const QString& digits)
{
    if (digits.isEmpty())
        return {};
    // mid past the end gives empty parts, so "5551234567" prints "(555) 123-4567" and a short
    // value leaves its tail blank.
    return QLatin1Char('(') + digits.mid(0, 3) + QStringLiteral(") ") + digits.mid(3, 3)
           + QLatin1Char('-') + digits.mid(6, 4);
}

QString greeting(const QString& word, const QString& form, bool colon, const Addressee& to)
{
    const QString mark = colon ? QStringLiteral(":") : QStringLiteral(",");
    const QString first = to.firstName.trimmed();
    const QString last = to.lastName.trimmed();
    // Example: "Dear", "First Name", first name "Ann" and colon set give "Dear Ann:". Without a
    // first name, the bare word is returned with no mark.
    if (form == QLatin1String("First Name"))
        return first.isEmpty() ? word : word + QLatin1Char(' ') + first + mark;
    if (form == QLatin1String("First Name + Last Name"))
        return first.isEmpty() ? word : word + QLatin1Char(' ') + first + QLatin1Char(' ') + last + mark;
    if (form == QLatin1String("Salutation + Last Name")) {
        const QString salutation = to.salutation.trimmed();
        if (!salutation.isEmpty())
            return salutation + QLatin1Char(' ') + last + mark;
        // Without a salutation the greeting word and the whole name stand
        // in, rather than a greeting that begins with a blank.
        QString name = first.isEmpty() ? last : first + QLatin1Char(' ') + last;
        return name.isEmpty() ? word : word + QLatin1Char(' ') + name + mark;
    }
    // Any other form returns the greeting word alone.
    return word;
}

QString oneLine(const QString& text)
{
    // \r\n is listed first, so one Windows break becomes one blank, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QString line = text;
    line.replace(breaks, QStringLiteral(" "));
    return line;
}

QString memoStart(const QString& memo)
{
    // The memo is cut before the breaks are replaced, so the result never exceeds 30 characters.
    return oneLine(memo.left(30));
}

QString scheduleDate(const QString& key)
{
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (!eightDigits.match(key).hasMatch())
        return key;
    // Example: "12345678" becomes "56/78/1234".
    return key.mid(4, 2) + QLatin1Char('/') + key.mid(6, 2) + QLatin1Char('/') + key.left(4);
}

QStringList wrapLines(const QString& body, int width, const std::function<int(const QString&)>& measure)
{
    QStringList out;
    QString text = body;
    // All breaks become \n. One trailing break is dropped, so it does not add an empty last line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (measure(paragraph) <= width) {
            out << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (measure(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line = word;
            // A word too long for a line of its own is cut between characters.
            while (line.size() > 1 && measure(line) > width) {
                int fit = line.size() - 1;
                while (fit > 1 && measure(line.left(fit)) > width)
                    --fit;
                out << line.left(fit);
                line = line.mid(fit);
            }
        }
        // The last line of each paragraph is always emitted, even when it does not fill the width.
        out << line;
    }
    return out;
}

} // namespace ReportTexts
