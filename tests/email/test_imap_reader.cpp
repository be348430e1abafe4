/*
 * Tests ImapResponseReader, readFetchResponse and imapUidSet without any network. readInPieces is
 * the shared driver: it appends a stream to a reader tagged "Q7" in fixed-size pieces, drains
 * untagged responses after each piece, stops at the first status other than NeedMore, and packs
 * texts, literals, status and problem text into an Outcome. answers replays each data row at
 * several piece sizes and demands the same Outcome every time, so results must not depend on how
 * bytes are split. manyMessages builds a large FETCH stream together with the texts and bodies it
 * should yield.
 */
#include "email/ImapResponseReader.h"

#include <QTest>

// The reader of a server's answer to one IMAP command, fed the way a connection delivers
// bytes (one at a time, in small pieces, all at once), and the reading of FETCH responses.
class TestImapReader : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void fetchItems_data();
    void fetchItems();
    void uidSets_data();
    void uidSets();
};

namespace {

// Everything readInPieces observed from one stream.
struct Outcome
{
    QByteArrayList texts;
    // A flat list: the literals of all untagged responses, in order, not grouped per response.
    QByteArrayList literals;
    // Starts as NeedMore, the value left when the stream ends before any tagged line.
    int status = ImapResponseReader::NeedMore;
    QString problem;
};

// Feeds `stream` in pieces of `piece` bytes, taking responses as they become whole.
Outcome readInPieces(const QByteArray& stream, qsizetype piece)
{
    // The reader waits for this tag; a tagged line with another tag makes it Broken.
    ImapResponseReader reader("Q7");
    Outcome out;
    // The "at == 0" clause runs the body once even for an empty stream, so that row still reaches
    // next() and endedEarly(). With size 0 and piece 1, at is 0 on the first pass and 1 on the
    // second, which ends the loop.
    for (qsizetype at = 0; at < stream.size() || at == 0; at += piece) {
        reader.append(stream.mid(at, piece));
        ImapResponse response;
        ImapResponseReader::Status status;
        // next() is called again while it keeps returning Untagged, because one piece can complete
        // several responses.
        while ((status = reader.next(&response)) == ImapResponseReader::Untagged) {
            out.texts.append(response.text);
            // QList::append of a list adds each element, which is what flattens the literals.
            out.literals.append(response.literals);
        }
        out.status = status;
        // After Completed, Refused or Broken, no more bytes are fed.
        if (status != ImapResponseReader::NeedMore)
            break;
    }
    // A stream that ran out still waiting is described by endedEarly(); any other end is described
    // by problem().
    out.problem = out.status == ImapResponseReader::NeedMore ? reader.endedEarly() : reader.problem();
    return out;
}

// For message i the body is "Subject: i", a blank line, i%50 x's and CRLF; for i=1 that is 17
// bytes, announced as {17}. The expected text is the head plus ")", since the reader leaves the
// literal out and joins the text that follows it.
QByteArray manyMessages(int count, QByteArrayList* texts, QByteArrayList* bodies)
{
    // The EXISTS count is fixed at 1000 whatever count is passed.
    QByteArray stream = "* 1000 EXISTS\r\n";
    texts->append("* 1000 EXISTS");
    for (int i = 1; i <= count; ++i) {
        const QByteArray body = "Subject: " + QByteArray::number(i) + "\r\n\r\n" + QByteArray(i % 50, 'x') + "\r\n";
        const QByteArray head = "* " + QByteArray::number(i) + " FETCH (UID " + QByteArray::number(i + 100)
                                + " FLAGS () BODY[] {" + QByteArray::number(body.size()) + "}";
        stream += head + "\r\n" + body + ")\r\n";
        texts->append(head + ")");
        bodies->append(body);
    }
    // The tagged completion ends the stream with Completed.
    return stream + "Q7 OK Fetch completed.\r\n";
}

} // namespace

void TestImapReader::answers_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QByteArrayList>("literals");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("problem");

    // Held as int because the status column is an int.
    const int ok = ImapResponseReader::Completed;
    const int refused = ImapResponseReader::Refused;
    const int broken = ImapResponseReader::Broken;
    const int early = ImapResponseReader::NeedMore;

    // The {6} literal contains a CRLF of its own, which must be taken as data, not as the end of a
    // line.
    QTest::newRow("two messages, then the tag")
        << QByteArray("* 1 FETCH (UID 7 FLAGS (\\Seen) BODY[] {6}\r\nab\r\ncd)\r\n"
                      "* 2 FETCH (UID 9 FLAGS () BODY[] {3}\r\nxyz)\r\nQ7 OK Fetch completed.\r\n")
        << QByteArrayList{"* 1 FETCH (UID 7 FLAGS (\\Seen) BODY[] {6})", "* 2 FETCH (UID 9 FLAGS () BODY[] {3})"}
        << QByteArrayList{"ab\r\ncd", "xyz"} << ok << QString();
    // Counted out, "Q7 OK fake\r\n" is 12 bytes and "* 2 FETCH {3}\r\n" is 15, making 27, so the
    // fake tag and marker are literal bytes and only "Q7 OK real" completes.
    QTest::newRow("a literal that looks like answers is taken by its count")
        << QByteArray("* 1 FETCH (BODY[] {27}\r\nQ7 OK fake\r\n* 2 FETCH {3}\r\n)\r\nQ7 OK real\r\n")
        << QByteArrayList{"* 1 FETCH (BODY[] {27})"} << QByteArrayList{"Q7 OK fake\r\n* 2 FETCH {3}\r\n"} << ok
        << QString();
    QTest::newRow("untagged lines between")
        << QByteArray("* 3 EXISTS\r\n* 1 FETCH (BODY[] {1}\r\na)\r\n* OK [ALERT] Quota low\r\n"
                      "* 2 FETCH (FLAGS (\\Seen))\r\nQ7 OK done\r\n")
        << QByteArrayList{"* 3 EXISTS", "* 1 FETCH (BODY[] {1})", "* OK [ALERT] Quota low",
                          "* 2 FETCH (FLAGS (\\Seen))"}
        << QByteArrayList{"a"} << ok << QString();
    // An empty {0} literal still counts as one entry; the text after it begins with a space that
    // stays in the joined text.
    QTest::newRow("two literals in one response, one empty")
        << QByteArray("* 1 FETCH (BODY[HEADER] {0}\r\n BODY[] {2}\r\nhi)\r\nQ7 OK\r\n")
        << QByteArrayList{"* 1 FETCH (BODY[HEADER] {0} BODY[] {2})"} << QByteArrayList{"", "hi"} << ok
        << QString();
    // Lines ended by LF alone are accepted, and the literal "a\n" keeps its LF.
    QTest::newRow("bare line feeds")
        << QByteArray("* 1 FETCH (BODY[] {2}\na\n)\nQ7 OK\n") << QByteArrayList{"* 1 FETCH (BODY[] {2})"}
        << QByteArrayList{"a\n"} << ok << QString();
    QTest::newRow("NO names the server's reason")
        << QByteArray("* 1 EXISTS\r\nQ7 NO [NONEXISTENT] Mailbox doesn't exist: INBOX\r\n")
        << QByteArrayList{"* 1 EXISTS"} << QByteArrayList{} << refused
        << QStringLiteral("The server answered: NO [NONEXISTENT] Mailbox doesn't exist: INBOX");
    // problem only has to contain the expected prefix, so the tail after "UID" is not compared.
    QTest::newRow("BAD names the server's reason")
        << QByteArray("Q7 BAD Error in IMAP command UID: Invalid uidset\r\n") << QByteArrayList{}
        << QByteArrayList{} << refused << QStringLiteral("The server answered: BAD Error in IMAP command UID");
    QTest::newRow("cut off in a literal")
        << QByteArray("* 1 FETCH (BODY[] {10}\r\nabc") << QByteArrayList{} << QByteArrayList{} << early
        << QStringLiteral("closed the connection before it finished");
    // BYE is passed through as an untagged response; the stream then ends, and the cut-off message
    // quotes it.
    QTest::newRow("cut off after a goodbye")
        << QByteArray("* 1 FETCH (FLAGS ())\r\n* BYE Server shutting down.\r\n")
        << QByteArrayList{"* 1 FETCH (FLAGS ())", "* BYE Server shutting down."} << QByteArrayList{} << early
        << QStringLiteral("The server answered: BYE Server shutting down.");
    // With no server words to quote, the message must not say "answered", as the check in answers
    // enforces.
    QTest::newRow("cut off after message data: no server words")
        << QByteArray("* 1 FETCH (FLAGS ())\r\n* 2 FETCH (BODY[] {3}\r\n") << QByteArrayList{"* 1 FETCH (FLAGS ())"}
        << QByteArrayList{} << early << QStringLiteral("finished its answer.");
    QTest::newRow("nothing at all")
        << QByteArray() << QByteArrayList{} << QByteArrayList{} << early
        << QStringLiteral("closed the connection before it finished");
    // The size alone makes the reader Broken, before the announced bytes arrive.
    QTest::newRow("a literal too large for a message")
        << QByteArray("* 1 FETCH (BODY[] {99999999999}\r\nabc") << QByteArrayList{} << QByteArrayList{}
        << broken << QStringLiteral("99999999999 bytes");
    QTest::newRow("another command's tag")
        << QByteArray("A001 OK done\r\n") << QByteArrayList{} << QByteArrayList{} << broken
        << QStringLiteral("cannot be read: A001 OK done");
    QTest::newRow("a tag with an unknown status")
        << QByteArray("Q7 MAYBE\r\n") << QByteArrayList{} << QByteArrayList{} << broken
        << QStringLiteral("cannot be read: MAYBE");
    // A "+" continuation request cannot be met by a command already sent, so it is Broken.
    QTest::newRow("a request for more")
        << QByteArray("+ Ready for literal data\r\n") << QByteArrayList{} << QByteArrayList{} << broken
        << QStringLiteral("waits for more than the command holds");

    QByteArrayList texts, bodies;
    const QByteArray stream = manyMessages(1000, &texts, &bodies);
    QTest::newRow("a thousand messages") << stream << texts << bodies << ok << QString();
}

void TestImapReader::answers()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArrayList, texts);
    QFETCH(QByteArrayList, literals);
    QFETCH(int, status);
    QFETCH(QString, problem);
    // Piece sizes 1, 2 and 7 cut lines and literal markers at varied points; 4096 and the whole
    // stream deliver most or all at once. max with 1 keeps the empty stream at piece 1, since a
    // piece of 0 would leave at at 0 and loop forever.
    for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(4096),
                                  std::max<qsizetype>(stream.size(), 1)}) {
        if (piece == 1 && stream.size() > 10000)
            continue; // a byte at a time over a large stream adds nothing the small ones miss
        const Outcome out = readInPieces(stream, piece);
        QCOMPARE(out.texts, texts);
        QCOMPARE(out.literals, literals);
        QCOMPARE(out.status, status);
        // A row with no expected problem needs an exactly empty text, not just a match.
        if (problem.isEmpty())
            QCOMPARE(out.problem, QString());
        else
            QVERIFY2(out.problem.contains(problem), qPrintable(out.problem));
        // A stream cut off names the server's words only when it said some (BYE, NO).
        if (status == ImapResponseReader::NeedMore)
            QCOMPARE(out.problem.contains("answered"), problem.contains("answered"));
    }
}

void TestImapReader::fetchItems_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("literals");
    QTest::addColumn<bool>("isFetch");
    QTest::addColumn<qint64>("uid");
    QTest::addColumn<bool>("hasFlags");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("hasBody");
    QTest::addColumn<QByteArray>("body");

    // Flags are read as seen and deleted; \Recent changes neither. size stays -1 when RFC822.SIZE
    // is absent.
    QTest::newRow("uid, flags, body") << QByteArray("* 1 FETCH (UID 7 FLAGS (\\Seen \\Recent) BODY[] {5})")
                                      << QByteArrayList{"hello"} << true << qint64(7) << true << true << false
                                      << qint64(-1) << true << QByteArray("hello");
    QTest::newRow("body before flags, no flags set")
        << QByteArray("* 2 FETCH (BODY[] {2} UID 9 FLAGS ())") << QByteArrayList{"hi"} << true << qint64(9)
        << true << false << false << qint64(-1) << true << QByteArray("hi");
    // Keywords and flags are matched in any case, and RFC822.SIZE fills size.
    QTest::newRow("deleted, size, any case")
        << QByteArray("* 3 fetch (uid 12 flags (\\DELETED \\seen) rfc822.size 1234)") << QByteArrayList{} << true
        << qint64(12) << true << true << true << qint64(1234) << false << QByteArray();
    QTest::newRow("body as a quoted string")
        << QByteArray("* 4 FETCH (UID 1 BODY[] \"a \\\"b\\\\\")") << QByteArrayList{} << true << qint64(1) << false
        << false << false << qint64(-1) << true << QByteArray("a \"b\\");
    // NIL still counts as a body, an empty one.
    QTest::newRow("body NIL") << QByteArray("* 5 FETCH (UID 2 BODY[] NIL)") << QByteArrayList{} << true << qint64(2)
                              << false << false << false << qint64(-1) << true << QByteArray();
    // Literals are consumed in order: the {3} inside ENVELOPE takes "sub", the header-fields {4}
    // takes "From", and only the last {4} belongs to BODY[], giving "body".
    QTest::newRow("items skipped, literal inside a list")
        << QByteArray("* 6 FETCH (INTERNALDATE \"17-Jul-2026 02:44:25 -0700\" ENVELOPE (NIL {3} ((NIL NIL \"a\" "
                      "\"x\")) NIL) BODY[HEADER.FIELDS (FROM)] {4} UID 3 BODY[] {4})")
        << QByteArrayList{"sub", "From", "body"} << true << qint64(3) << false << false << false << qint64(-1)
        << true << QByteArray("body");
    // Without UID, uid stays 0 while the flags are still read.
    QTest::newRow("flags only, no uid") << QByteArray("* 8 FETCH (FLAGS (\\Seen))") << QByteArrayList{} << true
                                        << qint64(0) << true << true << false << qint64(-1) << false << QByteArray();
    QTest::newRow("not a fetch: exists") << QByteArray("* 3 EXISTS") << QByteArrayList{} << false << qint64(0)
                                         << false << false << false << qint64(-1) << false << QByteArray();
    QTest::newRow("not a fetch: ok") << QByteArray("* OK [UIDNEXT 4] Predicted") << QByteArrayList{} << false
                                     << qint64(0) << false << false << false << qint64(-1) << false << QByteArray();
    // Each of the remaining rows is malformed, so readFetchResponse returns false.
    QTest::newRow("a uid that is no number") << QByteArray("* 1 FETCH (UID x7 BODY[] {1})") << QByteArrayList{"a"}
                                             << false << qint64(0) << false << false << false << qint64(-1) << false
                                             << QByteArray();
    QTest::newRow("no closing parenthesis") << QByteArray("* 1 FETCH (UID 7 FLAGS (\\Seen)") << QByteArrayList{}
                                            << false << qint64(0) << false << false << false << qint64(-1) << false
                                            << QByteArray();
    QTest::newRow("a literal marker without its bytes")
        << QByteArray("* 1 FETCH (UID 7 BODY[] {5})") << QByteArrayList{} << false << qint64(0) << false << false
        << false << qint64(-1) << false << QByteArray();
    QTest::newRow("an unclosed string") << QByteArray("* 1 FETCH (UID 7 BODY[] \"abc)") << QByteArrayList{} << false
                                        << qint64(0) << false << false << false << qint64(-1) << false << QByteArray();
}

void TestImapReader::fetchItems()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, literals);
    QFETCH(bool, isFetch);
    ImapFetchItem item;
    item.uid = -5; // left alone when the response is not read
    // The response is built directly from a text and its literals, in the shape the reader hands
    // out.
    QCOMPARE(readFetchResponse(ImapResponse{text, literals}, &item), isFetch);
    if (!isFetch) {
        QCOMPARE(item.uid, qint64(-5));
        return;
    }
    QFETCH(qint64, uid);
    QFETCH(bool, hasFlags);
    QFETCH(bool, seen);
    QFETCH(bool, deleted);
    QFETCH(qint64, size);
    QFETCH(bool, hasBody);
    QFETCH(QByteArray, body);
    QCOMPARE(item.uid, uid);
    QCOMPARE(item.hasFlags, hasFlags);
    QCOMPARE(item.seen, seen);
    QCOMPARE(item.deleted, deleted);
    QCOMPARE(item.size, size);
    QCOMPARE(item.hasBody, hasBody);
    QCOMPARE(item.body, body);
    // The number after "*" must have been stored as a positive sequence in every row read as a
    // fetch.
    QVERIFY(item.sequence > 0);
}

void TestImapReader::uidSets_data()
{
    QTest::addColumn<QList<qint64>>("uids");
    QTest::addColumn<QByteArray>("set");
    QTest::newRow("none") << QList<qint64>{} << QByteArray();
    QTest::newRow("one") << QList<qint64>{42} << QByteArray("42");
    // Consecutive uids collapse into a:b and others stand alone: 1,2,3 gives 1:3, 7 stays 7, and
    // 9,10 gives 9:10, so even a run of two uses the colon.
    QTest::newRow("runs and singles") << QList<qint64>{1, 2, 3, 7, 9, 10} << QByteArray("1:3,7,9:10");
    QTest::newRow("all singles") << QList<qint64>{2, 4, 6} << QByteArray("2,4,6");
    // Both values exceed the signed 32-bit range; 4294967295 is the largest unsigned 32-bit uid,
    // and qint64 holds it.
    QTest::newRow("large uids") << QList<qint64>{4294967294, 4294967295} << QByteArray("4294967294:4294967295");
}

void TestImapReader::uidSets()
{
    QFETCH(QList<qint64>, uids);
    QFETCH(QByteArray, set);
    QCOMPARE(imapUidSet(uids), set);
}

// No QApplication is needed because only parsing is tested.
QTEST_APPLESS_MAIN(TestImapReader)
#include "test_imap_reader.moc"
