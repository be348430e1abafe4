/*
 * Splits an IMAP answer's bytes into whole responses and reads FETCH data from them.
 * ImapResponseReader takes bytes through append(), and next() gives out one untagged response at a
 * time, each with its literals cut out of the text, until the line with its own tag ends the
 * command as completed, refused or broken; that end is kept and returned by every later call.
 * readFetchResponse walks one FETCH response with FetchItems, which pairs each literal marker with
 * the next literal in order, and imapUidSet writes UIDs as IMAP ranges.
 */
#include "ImapResponseReader.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ImapResponseReader", text);
}

// A line without its end this long is not an IMAP response: the server is broken.
constexpr qsizetype MaxLine = 1 << 20;
// A literal this large would not fit in memory anyway.
constexpr qint64 MaxLiteral = qint64(1) << 30;

QString serverWords(const QByteArray& text)
{
    // Server words shown to the user are cut to 300 bytes and trimmed.
    return QString::fromUtf8(text.left(300)).trimmed();
}

// The size of the literal announced at the end of `segment` ("... {123}"), or -1.
qint64 literalAtEnd(const char* begin, const char* end)
{
    // E.g. "BODY[] {123}" gives 123 and "{12+}" gives 12, while "{}", "{12" or more than 12 digits
    // give -1 and the line counts as plain text.
    if (end - begin < 3 || end[-1] != '}')
        return -1;
    const char* p = end - 2;
    if (*p == '+') // a non-synchronising literal: not sent by servers, read the same
        --p;
    const char* digitsEnd = p + 1;
    while (p >= begin && *p >= '0' && *p <= '9')
        --p;
    // At most 12 digits keeps the sum far inside qint64; MaxLiteral then rejects anything above 1
    // GiB.
    if (p < begin || *p != '{' || p + 1 == digitsEnd || digitsEnd - (p + 1) > 12)
        return -1;
    qint64 n = 0;
    for (const char* d = p + 1; d < digitsEnd; ++d)
        n = n * 10 + (*d - '0');
    return n;
}

} // namespace

// The tag keeps its trailing space, so the tag "Q1" does not match the line "Q10 OK".
ImapResponseReader::ImapResponseReader(const QByteArray& tag) : tag_(tag + ' ') {}

void ImapResponseReader::append(const QByteArray& bytes)
{
    append(bytes.constData(), bytes.size());
}

void ImapResponseReader::append(const char* data, qsizetype size)
{
    // What was taken is dropped once it is most of the buffer: each byte moves at most
    // a few times however the answer arrives.
    if (pos_ > 0 && pos_ >= buffer_.size() / 2) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    buffer_.append(data, size);
}

ImapResponseReader::Status ImapResponseReader::finish(Status status, const QString& problem)
{
    // Once ended, the reader keeps its status and problem, and next() returns that status without
    // reading more.
    ended_ = status;
    problem_ = problem;
    return status;
}

ImapResponseReader::Status ImapResponseReader::next(ImapResponse* response)
{
    if (ended_ != NeedMore)
        return ended_;
    // Find where the response at pos_ ends: lines, each of which may announce a literal
    // whose bytes follow its line break; the first line that announces none ends it.
    struct Piece
    {
        qsizetype textBegin, textEnd, literalBegin;
        qint64 literalSize;
    };
    QList<Piece> pieces;
    qsizetype scan = pos_;
    qsizetype after = -1;
    const char* data = buffer_.constData();
    // Each pass reads one line; a line ending in a literal marker also needs the literal's bytes,
    // which the scan then steps over. Nothing is taken until the whole response is there, so after
    // NeedMore pos_ is unchanged and the next call scans this response again from its start.
    while (after < 0) {
        const qsizetype newline = buffer_.indexOf('\n', scan);
        if (newline < 0) {
            if (buffer_.size() - scan > MaxLine)
                return finish(Broken, tr("The server sent a line too long to be an answer."));
            return NeedMore;
        }
        qsizetype lineEnd = newline;
        // A bare LF also ends a line; a CR before it is not part of the text.
        if (lineEnd > scan && data[lineEnd - 1] == '\r')
            --lineEnd;
        if (lineEnd - scan > MaxLine)
            return finish(Broken, tr("The server sent a line too long to be an answer."));
        const qint64 literal = literalAtEnd(data + scan, data + lineEnd);
        if (literal > MaxLiteral)
            return finish(Broken, tr("The server announced %1 bytes at once, more than a message can hold.")
                                      .arg(literal));
        if (literal < 0) {
            // E.g. "* 1 FETCH (BODY[] {5}\r\nhello)\r\n" gives a first piece with the 5-byte
            // literal "hello" and a second, ")", that ends the response; the text becomes "* 1
            // FETCH (BODY[] {5})", the marker staying where FetchItems looks for it.
            pieces.append({scan, lineEnd, -1, 0});
            after = newline + 1;
            break;
        }
        const qsizetype literalBegin = newline + 1;
        // The literal has not all arrived yet.
        if (buffer_.size() - literalBegin < literal)
            return NeedMore;
        pieces.append({scan, lineEnd, literalBegin, literal});
        scan = literalBegin + qsizetype(literal);
    }

    ImapResponse taken;
    for (const Piece& piece : std::as_const(pieces)) {
        taken.text.append(data + piece.textBegin, piece.textEnd - piece.textBegin);
        if (piece.literalBegin >= 0) {
            taken.literals.append(buffer_.mid(piece.literalBegin, qsizetype(piece.literalSize)));
            literalBytes_ += piece.literalSize;
        }
    }
    pos_ = after;

    if (taken.text.startsWith("* ") || taken.text == "*") {
        // A goodbye or a warning says why a server stops; message data says nothing.
        const QByteArray word = taken.text.mid(2, 4).toUpper();
        if (word.startsWith("BYE") || word.startsWith("NO ") || word.startsWith("BAD") || word.startsWith("OK "))
            lastText_ = taken.text.left(300);
        *response = std::move(taken);
        return Untagged;
    }
    if (taken.text.startsWith(tag_)) {
        const QByteArray rest = taken.text.mid(tag_.size());
        const qsizetype space = rest.indexOf(' ');
        // The status word is compared in any letter case: "Q3 ok done" completes.
        const QByteArray status = (space < 0 ? rest : rest.first(space)).toUpper();
        if (status == "OK")
            return finish(Completed, QString());
        if (status == "NO" || status == "BAD")
            return finish(Refused, tr("The server answered: %1").arg(serverWords(rest)));
        return finish(Broken, tr("The server's answer cannot be read: %1").arg(serverWords(rest)));
    }
    // A continuation request means the server waits for data this reader never sends, so the
    // command cannot finish.
    if (taken.text.startsWith('+'))
        return finish(Broken, tr("The server waits for more than the command holds: %1")
                                  .arg(serverWords(taken.text)));
    return finish(Broken, tr("The server's answer cannot be read: %1").arg(serverWords(taken.text)));
}

QString ImapResponseReader::problem() const
{
    return problem_;
}

QString ImapResponseReader::endedEarly() const
{
    QString text = tr("The server closed the connection before it finished its answer.");
    if (!lastText_.isEmpty())
        text += QLatin1Char(' ') + tr("The server answered: %1").arg(serverWords(lastText_.mid(2)));
    return text;
}

namespace {

// Walks the items of a FETCH response; literal markers take the literals in order.
class FetchItems
{
public:
    FetchItems(const ImapResponse& response, qsizetype start) : r_(response), t_(response.text), i_(start) {}

    bool ok() const { return ok_; }
    void skipSpaces()
    {
        while (i_ < t_.size() && t_.at(i_) == ' ')
            ++i_;
    }
    bool take(char c)
    {
        skipSpaces();
        if (i_ < t_.size() && t_.at(i_) == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool atListEnd()
    {
        skipSpaces();
        return i_ >= t_.size() || t_.at(i_) == ')';
    }

    // An item name or atom; a section in brackets ("BODY[HEADER.FIELDS (FROM)]") and
    // a partial "<0>" belong to it.
    QByteArray atom()
    {
        skipSpaces();
        const qsizetype begin = i_;
        // Brackets are counted so that spaces and parentheses inside a section do not end the
        // atom; an empty atom or unbalanced brackets fail the walk.
        int brackets = 0;
        while (i_ < t_.size()) {
            const char c = t_.at(i_);
            if (c == '[')
                ++brackets;
            else if (c == ']')
                --brackets;
            else if (brackets == 0 && (c == ' ' || c == '(' || c == ')'))
                break;
            ++i_;
        }
        if (i_ == begin || brackets != 0)
            ok_ = false;
        return t_.mid(begin, i_ - begin);
    }

    qint64 number()
    {
        bool good = false;
        // Anything but a whole non-negative number fails the walk.
        const qint64 n = atom().toLongLong(&good);
        if (!good || n < 0)
            ok_ = false;
        return n;
    }

    // A literal, a quoted string or NIL.
    QByteArray nstring()
    {
        skipSpaces();
        if (i_ >= t_.size()) {
            ok_ = false;
            return {};
        }
        const char c = t_.at(i_);
        if (c == '"')
            return quoted();
        // A "~{n}" literal is taken like "{n}".
        if (c == '{' || c == '~')
            return literal();
        const QByteArray word = atom();
        // NIL gives an empty array; any other atom where a string belongs fails the walk.
        if (word.toUpper() != "NIL")
            ok_ = false;
        return {};
    }

    // Any value: a list (nested), a string, a literal or an atom.
    void skipValue()
    {
        skipSpaces();
        if (i_ >= t_.size()) {
            ok_ = false;
            return;
        }
        const char c = t_.at(i_);
        // Unknown items are skipped whole, nested lists too, so a literal inside them still uses
        // up its place in the literal order.
        if (c == '(') {
            ++i_;
            while (ok_ && !atListEnd())
                skipValue();
            if (!take(')'))
                ok_ = false;
        } else if (c == '"' || c == '{' || c == '~') {
            nstring();
        } else {
            atom();
        }
    }

    // The flags of a list: which of \Seen and \Deleted are set.
    void flags(bool* seen, bool* deleted)
    {
        if (!take('(')) {
            ok_ = false;
            return;
        }
        while (ok_ && !atListEnd()) {
            // Flags are compared in any case; flags other than the two are passed over.
            const QByteArray flag = atom().toLower();
            if (flag == "\\seen")
                *seen = true;
            else if (flag == "\\deleted")
                *deleted = true;
        }
        if (!take(')'))
            ok_ = false;
    }

private:
    QByteArray quoted()
    {
        QByteArray out;
        ++i_; // the opening quote
        while (i_ < t_.size()) {
            char c = t_.at(i_++);
            if (c == '"')
                return out;
            if (c == '\\' && i_ < t_.size())
                c = t_.at(i_++);
            out.append(c);
        }
        ok_ = false;
        return {};
    }

    QByteArray literal()
    {
        if (t_.at(i_) == '~')
            ++i_;
        // The literal's bytes are not in the text: the marker is passed up to its brace and the
        // response's next unused literal is returned, so markers and literals must keep the same
        // order.
        const qsizetype close = t_.indexOf('}', i_);
        if (close < 0 || literal_ >= r_.literals.size()) {
            ok_ = false;
            return {};
        }
        i_ = close + 1;
        return r_.literals.at(literal_++);
    }

    const ImapResponse& r_;
    const QByteArray& t_;
    qsizetype i_;
    // Index of the next unused literal in r_.literals.
    int literal_ = 0;
    bool ok_ = true;
};

} // namespace

bool readFetchResponse(const ImapResponse& response, ImapFetchItem* item)
{
    const QByteArray& text = response.text;
    if (!text.startsWith("* "))
        return false;
    const qsizetype numberEnd = text.indexOf(' ', 2);
    if (numberEnd < 0)
        return false;
    bool good = false;
    const qint64 sequence = text.mid(2, numberEnd - 2).toLongLong(&good);
    if (!good || sequence <= 0)
        return false;
    // open is the space after "FETCH": for "* 12 FETCH (UID 7)" numberEnd is 4 and open is 10, and
    // take('(') skips that space.
    const qsizetype open = numberEnd + 1 + 5;
    if (text.size() <= open || text.mid(numberEnd + 1, 6).toUpper() != "FETCH ")
        return false;
    FetchItems items(response, open);
    if (!items.take('('))
        return false;
    ImapFetchItem read;
    read.sequence = sequence;
    while (items.ok() && !items.atListEnd()) {
        const QByteArray name = items.atom().toUpper();
        if (!items.ok())
            break;
        if (name == "UID") {
            read.uid = items.number();
        } else if (name == "FLAGS") {
            // hasFlags is set even for an empty list, so no flags is told apart from no FLAGS
            // item.
            read.hasFlags = true;
            items.flags(&read.seen, &read.deleted);
        } else if (name == "RFC822.SIZE") {
            read.size = items.number();
        } else if (name == "BODY[]" || name == "RFC822" || name == "BINARY[]") {
            read.hasBody = true;
            read.body = items.nstring();
        } else {
            items.skipValue();
        }
    }
    // `item` is written only once the closing parenthesis is reached with no error, so a partial
    // read never reaches the caller.
    if (!items.ok() || !items.take(')'))
        return false;
    *item = std::move(read);
    return true;
}

// Runs of consecutive UIDs become ranges in the list's order: 3,4,5,9,11,12 gives "3:5,9,11:12".
// Nothing is sorted or merged, so 5,5 gives "5,5", and an empty list gives an empty set.
QByteArray imapUidSet(const QList<qint64>& uids)
{
    QByteArray set;
    for (qsizetype i = 0; i < uids.size();) {
        qsizetype j = i;
        while (j + 1 < uids.size() && uids.at(j + 1) == uids.at(j) + 1)
            ++j;
        if (!set.isEmpty())
            set += ',';
        set += QByteArray::number(uids.at(i));
        if (j > i)
            set += ':' + QByteArray::number(uids.at(j));
        i = j + 1;
    }
    return set;
}
