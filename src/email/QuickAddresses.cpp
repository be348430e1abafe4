/*
 * Builds and reads quick address list lines, a name and an address joined by " | "; split undoes
 * line, and addressOf trims the address part that split gives.
 */
#include "QuickAddresses.h"

namespace QuickAddresses {

QString fileName()
{
    return QStringLiteral("MailAddr.MLS");
}

QString line(const QString& name, const QString& address)
{
    return name + QStringLiteral(" | ") + address;
}

bool holdsLine(const QStringList& lines, const QString& upperText)
{
    for (const QString& l : lines)
        if (l.toUpper() == upperText)
            return true;
    return false;
}

Parts split(const QString& line)
{
    // For "Ann | a@x" the bar is at 4, so the name is left(3), "Ann", and the address is mid(6),
    // "a@x".
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    Parts parts;
    if (bar > 0)
        parts.name = line.left(bar - 1);
    // Without a bar, the characters "after" it start at the line's first.
    parts.address = line.mid(bar + 2);
    return parts;
}

QString addressOf(const QString& line)
{
    return split(line).address.trimmed();
}

} // namespace QuickAddresses
