#pragma once

#include <QString>
#include <QStringList>

// The rules of the e-mail window's To field: how its text is cut into
// recipients, how an address is looked up among them and in the field's
// drop-down list, and how addresses are appended to it.
namespace RecipientRules {

// Cuts the To text at each ";" and keeps the pieces in order, as they stand
// (not trimmed), up to the first piece that is empty or only blanks: that
// piece and everything after it are dropped, so "a@x;;b@y" gives only "a@x"
// and a ";" at the end changes nothing. There is no upper limit.
QStringList cutRecipients(const QString& toText);

// The number of the recipient (1 for the first piece of `recipients`) that
// equals `text` ignoring letter case; 0 for an empty `text` (the empty entry
// before the first recipient); -1 when none does.
int findRecipient(const QStringList& recipients, const QString& text);

// True when `upperText` is empty or some entry of `list`, in capitals, equals
// it. Callers pass the text in capitals, so the comparison ignores case.
bool listHoldsAddress(const QStringList& list, const QString& upperText);

// `toText` with `address` appended after a ";"; when the To text is blank the
// address stands alone.
QString appendRecipient(const QString& toText, const QString& address);

// Add All: every entry of `list`, in order, that the To text does not yet
// name is appended with appendRecipient.
QString addAllRecipients(const QString& toText, const QStringList& list);

// The text of a message item in the message tree: sender's name, " | ",
// subject.
QString messageItemText(const QString& senderName, const QString& subject);

} // namespace RecipientRules
