#pragma once

#include <QString>
#include <QStringList>

// The quick address list "MailAddr.MLS": one line per address, the name and
// the address as typed joined by " | ".
namespace QuickAddresses {

QString fileName(); // "MailAddr.MLS"

QString line(const QString& name, const QString& address);

// True when some line of `lines`, in capitals, equals `upperText`: lines that
// differ only in letter case count as the same.
bool holdsLine(const QStringList& lines, const QString& upperText);

// A line taken apart as a click on it takes it: the name is what stands
// before the first "|" less its last character, the address what follows it
// less its first. A line without "|" gives no name and all but its first
// character as the address.
struct Parts
{
    QString name;
    QString address;
};
Parts split(const QString& line);

// The address a double click on a line puts into the To field: the address
// part, trimmed.
QString addressOf(const QString& line);

} // namespace QuickAddresses
