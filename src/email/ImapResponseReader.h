#pragma once

// Reads what an IMAP server answers to one tagged command, from bytes as they come off
// the connection: any number of responses per read, a response split across reads,
// literals ("{n}" at a line's end, then exactly n bytes) that may hold anything, line
// breaks included. Untagged responses ("* ...") come out one by one as each is whole;
// the tagged line ends the answer. libcurl cannot carry a FETCH that returns message
// bodies, so the mail service speaks that command itself and reads the answer here.
//
//   ImapResponseReader reader("Q3");
//   reader.append(bytes);                        // whatever arrived
//   ImapResponse r;
//   while ((status = reader.next(&r)) == ImapResponseReader::Untagged) use(r);
//   NeedMore: read more bytes; Completed: tagged OK; Refused: tagged NO or BAD,
//   Broken: the server broke the protocol; problem() says what the server said.

#include <QByteArray>
#include <QList>
#include <QString>

struct ImapResponse
{
    // The response's text without its final line break. Each literal stays as its
    // "{n}" marker; its bytes are in `literals`, in order.
    QByteArray text;
    QList<QByteArray> literals;
};

class ImapResponseReader
{
public:
    enum Status { NeedMore, Untagged, Completed, Refused, Broken };

    explicit ImapResponseReader(const QByteArray& tag);

    void append(const QByteArray& bytes);
    void append(const char* data, qsizetype size);

    // The next whole response. Untagged fills *response; Completed, Refused and Broken
    // end the answer (later calls return the same).
    Status next(ImapResponse* response);

    // For the user, once the answer ended other than Completed or the stream ended
    // early: what went wrong with the server's own words when it gave any.
    QString problem() const;
    // The problem when the connection closed before the tagged line came.
    QString endedEarly() const;

    // Bytes of literals taken so far (for progress), and bytes waiting in the buffer.
    qint64 literalBytes() const { return literalBytes_; }
    qsizetype buffered() const { return buffer_.size() - pos_; }

private:
    Status finish(Status status, const QString& problem);

    QByteArray tag_;
    QByteArray buffer_;
    qsizetype pos_ = 0;        // start of the response not taken yet
    Status ended_ = NeedMore;  // NeedMore while the answer goes on
    QString problem_;
    QByteArray lastText_;      // the server's last untagged word (BYE, NO, ...), for a stream that breaks off
    qint64 literalBytes_ = 0;
};

// The items of one FETCH response ("* 12 FETCH (UID 5 FLAGS (\Seen) BODY[] {n} ...)").
struct ImapFetchItem
{
    qint64 sequence = 0;
    qint64 uid = 0;          // 0 when the response carried none
    bool hasFlags = false;
    bool seen = false;
    bool deleted = false;
    qint64 size = -1;        // RFC822.SIZE, -1 when not given
    bool hasBody = false;
    QByteArray body;         // BODY[] (a literal, a quoted string, or empty for NIL)
};

// True when `response` is a FETCH response; *item gets what it says. False for any
// other response and for a FETCH response whose items cannot be read.
bool readFetchResponse(const ImapResponse& response, ImapFetchItem* item);

// A UID set for a command: runs of consecutive UIDs as ranges ("1:4,7,9:10").
// `uids` sorted ascending.
QByteArray imapUidSet(const QList<qint64>& uids);
