/*
 * Runs tagged IMAP commands over a connection that CurlTransfer has already signed on: run() sends
 * a command under a fresh tag, feeds each received chunk to an ImapResponseReader for that tag,
 * passes on untagged responses as they complete and stops at the tagged answer. open() comes first
 * and restarts the tag count.
 */
#include "ImapConnection.h"

bool ImapConnection::open(const CurlTransfer::Request& request)
{
    lastTag_ = 0;
    if (!transfer_.connect(request)) {
        error_ = transfer_.error();
        return false;
    }
    error_.clear();
    return true;
}

bool ImapConnection::run(const QByteArray& command, const std::function<void(const ImapResponse&)>& untagged)
{
    // libcurl's own tags are a letter and digits ("A001"): ours never meet them.
    const QByteArray tag = "Q" + QByteArray::number(++lastTag_);
    // The counter only grows, so each command on one connection has a tag no other used: Q1, Q2
    // and so on.
    if (!transfer_.send(tag + ' ' + command + "\r\n")) {
        error_ = transfer_.error();
        return false;
    }
    ImapResponseReader reader(tag);
    ImapResponse response;
    for (;;) {
        ImapResponseReader::Status status;
        // The reader is drained before more is read, since one chunk may hold several whole
        // responses.
        while ((status = reader.next(&response)) == ImapResponseReader::Untagged)
            untagged(response);
        switch (status) {
        case ImapResponseReader::Completed:
            error_.clear();
            return true;
        case ImapResponseReader::Refused:
            error_ = reader.problem();
            return false;
        case ImapResponseReader::Broken:
            error_ = reader.problem();
            transfer_.disconnect();
            return false;
        case ImapResponseReader::NeedMore:
        case ImapResponseReader::Untagged:
            break;
        }
        const qint64 got = transfer_.receive([&reader](const char* data, qsizetype size) { reader.append(data, size); });
        if (got == 0) {
            // 0 means the server closed before the tagged answer; the reader adds the server's
            // last status line.
            error_ = reader.endedEarly();
            return false;
        }
        if (got < 0) {
            error_ = transfer_.error();
            return false;
        }
    }
}

void ImapConnection::close()
{
    if (transfer_.isConnected())
        transfer_.send("Q" + QByteArray::number(++lastTag_) + " LOGOUT\r\n");
    transfer_.disconnect();
}
