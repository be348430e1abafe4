#pragma once

// An IMAP connection on which the mail service speaks its own commands. libcurl opens
// it and signs on (TLS checked against the system's store or the account's CA file,
// STARTTLS, login, time-outs: CurlTransfer::connect); the commands then go over it as
// bytes and their answers are read with ImapResponseReader. This carries what libcurl's
// IMAP cannot: one FETCH for many message bodies, read without marking them read.
//
//   ImapConnection imap;                 // imap.transfer(): login, CA file, time-out, cancel
//   imap.open(request);                  // false: imap.error(), imap.loginRefused()
//   imap.run("SELECT INBOX", [](const ImapResponse& r) { ... });
//   imap.close();                        // LOGOUT

#include "CurlTransfer.h"
#include "ImapResponseReader.h"

#include <functional>

class ImapConnection
{
public:
    CurlTransfer& transfer() { return transfer_; }

    bool open(const CurlTransfer::Request& request);
    bool isOpen() const { return transfer_.isConnected(); }

    // Sends `command` under a tag of its own and reads its whole answer; every untagged
    // response goes to `untagged` as soon as it is whole. False: error() says why; after
    // a failure other than the server's NO or BAD the connection is closed.
    bool run(const QByteArray& command, const std::function<void(const ImapResponse&)>& untagged);

    QString error() const { return error_; }
    bool loginRefused() const { return transfer_.loginRefused(); }
    // Says LOGOUT without waiting for the answer, and closes the connection.
    void close();

private:
    CurlTransfer transfer_;
    QString error_;
    int lastTag_ = 0;
};
