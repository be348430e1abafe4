/*
 * Stateless string rules for the To field. addAllRecipients cuts the growing text again before
 * each append, so an entry added earlier in its loop counts as already named.
 */
#include "RecipientRules.h"

namespace RecipientRules {

QStringList cutRecipients(const QString& toText)
{
    QStringList recipients;
    const QStringList pieces = toText.split(QLatin1Char(';'));
    for (const QString& piece : pieces) {
        if (piece.trimmed().isEmpty())
            break;
        recipients << piece;
    }
    return recipients;
}

int findRecipient(const QStringList& recipients, const QString& text)
{
    if (text.isEmpty())
        return 0;
    for (int i = 0; i < recipients.size(); ++i)
        if (recipients.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i + 1;
    return -1;
}

bool listHoldsAddress(const QStringList& list, const QString& upperText)
{
    if (upperText.isEmpty())
        return true;
    for (const QString& entry : list)
        if (entry.toUpper() == upperText)
            return true;
    return false;
}

QString appendRecipient(const QString& toText, const QString& address)
{
    // A To text of only blanks is replaced, not kept: "  " with "a@x" gives "a@x", while "b@y"
    // with "a@x" gives "b@y;a@x".
    if (toText.trimmed().isEmpty())
        return address;
    return toText + QLatin1Char(';') + address;
}

QString addAllRecipients(const QString& toText, const QStringList& list)
{
    QString to = toText;
    // With To "a@x" and list "A@X", "b@y", "b@y": the first matches ignoring case, the second is
    // appended, and the third then finds "b@y" and is skipped, giving "a@x;b@y".
    for (const QString& entry : list)
        // A blank entry would end the list of recipients the send takes.
        if (!entry.trimmed().isEmpty() && findRecipient(cutRecipients(to), entry) == -1)
            to = appendRecipient(to, entry);
    return to;
}

QString messageItemText(const QString& senderName, const QString& subject)
{
    return senderName + QStringLiteral(" | ") + subject;
}

} // namespace RecipientRules
