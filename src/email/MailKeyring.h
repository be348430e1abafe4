#pragma once

// A mail password the user asked us to remember, kept in the desktop's keyring (the
// Secret Service, through QtKeychain) the way desktop mail programs keep theirs. Never
// in a file of ours, never in a log; the keychain library's plain-file fallback is off.
//
// Every call answers later, on the thread of `context`, through `done` (dropped when
// `context` is gone first); nothing waits for the keyring.
//
//   MailKeyring::read(account, this, [](const MailKeyring::Answer& a) { ... });
//   MailKeyring::store(account, password, this, [](const MailKeyring::Answer& a) { ... });
//   MailKeyring::remove(account, this, [](const MailKeyring::Answer& a) { ... });
//
// A desktop without a reachable keyring (no session bus, no Secret Service) answers
// Unavailable with the reason, and the program asks for the password every run.

#include <QString>

#include <functional>

class QObject;
struct MailAccount;

namespace MailKeyring {

// The keyring entries' service name.
inline constexpr const char* ServiceName = "Quillery";

struct Answer
{
    enum Status {
        Done,        // read: the password was found; store/remove: done
        NotFound,    // read: the keyring works and holds nothing for the account
        Unavailable, // no keyring can be reached, or it refused: `why` says what it said
    };
    Status status = Unavailable;
    QString password; // read only
    QString why;
};

using Handler = std::function<void(const Answer&)>;

// The entry's key: "user@server:port" of the server that proves the password (the one
// mail is received from; the sending server when the account only sends). Another user,
// server or port is another entry.
QString keyOf(const MailAccount& account);

void read(const MailAccount& account, QObject* context, Handler done);
void store(const MailAccount& account, const QString& password, QObject* context, Handler done);
void remove(const MailAccount& account, QObject* context, Handler done);

} // namespace MailKeyring
