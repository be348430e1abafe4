// Messages written and read back: fields, non-ASCII names, attachments, broken input.
#include "email/MimeMessage.h"

#include "TempDir.h"

#include <QFile>
#include <QTest>

class TestMimeMessage : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void sevenBitOnTheWire();
    void hostileAttachmentNames_data();
    void hostileAttachmentNames();
    void brokenMessages_data();
    void brokenMessages();
    void missingFromOrRecipientIsRefused();
    void unreadableAttachmentIsRefused();
};

// Creates the file in the temporary directory, writes the bytes and returns its full path. If the
// file cannot be opened it returns an empty string, so the caller gets an attachment entry with an
// empty path.
static QString writeFile(const TempDataDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.file(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

void TestMimeMessage::roundTrip_data()
{
    QTest::addColumn<QString>("recipientName");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attachmentName");
    // Each row runs roundTrip once. This row is plain ASCII; the next puts umlauts and CJK
    // characters into the name, subject and attachment file name, which all have to survive header
    // encoding.
    QTest::newRow("ascii") << "Ann Lee" << "Photos" << "Hello\nsecond line" << "pics.zip";
    QTest::newRow("non-ascii") << QString::fromUtf8("Jürgen Müller") << QString::fromUtf8("Grüße aus Köln – 東京")
                               << QString::fromUtf8("Schöne Grüße\n") << QString::fromUtf8("Grüße.zip");
    // The subject is 120 x's plus " é", longer than one header line normally holds and ending in a
    // non-ASCII character. The body is empty, the recipient name is one letter and the attachment
    // name has blanks.
    QTest::newRow("long subject, blanks in name")
        << "A" << QString(120, QLatin1Char('x')) + QString::fromUtf8(" é") << "" << "my holiday pictures.zip";
}

void TestMimeMessage::roundTrip()
{
    QFETCH(QString, recipientName);
    QFETCH(QString, subject);
    QFETCH(QString, text);
    QFETCH(QString, attachmentName);
    TempDataDir dir;
    QByteArray payload;
    // Byte i is i*7 mod 256; for example i=37 gives 259 mod 256 = 3. Because 7 is odd, every 256
    // bytes cover all byte values, including NUL and bytes of 0x80 and above. At 70000 bytes the
    // file is also larger than 65536.
    for (int i = 0; i < 70000; ++i)
        payload.append(char(i * 7 % 256));
    OutgoingMessage out;
    out.recipientAddress = "ann@example.test";
    out.recipientName = recipientName;
    out.subject = subject;
    out.text = text;
    // The second file uses CR LF line ends, so the exact-bytes check below also shows that line
    // ends inside an attachment are not rewritten.
    out.attachments = {{writeFile(dir, attachmentName, payload), true},
                       {writeFile(dir, "notes.txt", "plain\r\nnotes\r\n"), false}};
    QByteArray raw;
    QString error;
    QVERIFY2(writeMailMessage(out, "me@example.test", &raw, &error), qPrintable(error));

    const MailMessage in = readMailMessage(raw);
    QVERIFY2(in.problem.isEmpty(), qPrintable(in.problem));
    QCOMPARE(in.fromAddress, QString("me@example.test"));
    QCOMPARE(in.toAddress, QString("ann@example.test"));
    QCOMPARE(in.toName, recipientName);
    QCOMPARE(in.subject, subject);
    // Both sides are trimmed, so a line break added or dropped at either end of the body does not
    // fail the row.
    QCOMPARE(in.text.trimmed(), text.trimmed());
    QVERIFY(in.date.isValid());
    QCOMPARE(in.attachments.size(), 2);
    QCOMPARE(in.attachments.at(0).name, attachmentName);
    QCOMPARE(in.attachments.at(0).mimeType, QString("application/zip"));
    // The reported size must equal the decoded byte count (70000), not the size of the encoded
    // form in the raw message.
    QCOMPARE(in.attachments.at(0).size, qint64(payload.size()));
    QCOMPARE(in.attachments.at(1).name, QString("notes.txt"));
    QByteArray bytes;
    // Attachments are addressed by their position in the parsed message. Index 0 must give back
    // the payload byte for byte.
    QVERIFY(readAttachmentBytes(raw, 0, &bytes, &error));
    QCOMPARE(bytes, payload);
    QVERIFY(readAttachmentBytes(raw, 1, &bytes, &error));
    QCOMPARE(bytes, QByteArray("plain\r\nnotes\r\n"));
    // Index 2 is one past the last attachment: the call must fail and leave a non-empty error.
    QVERIFY(!readAttachmentBytes(raw, 2, &bytes, &error));
    QVERIFY(!error.isEmpty());
}

void TestMimeMessage::sevenBitOnTheWire()
{
    OutgoingMessage out;
    out.recipientAddress = "ann@example.test";
    out.recipientName = QString::fromUtf8("Zoë");
    out.subject = QString::fromUtf8("Café");
    out.text = QString::fromUtf8("naïve text");
    QByteArray raw;
    QVERIFY(writeMailMessage(out, "me@example.test", &raw, nullptr));
    // The whole message, headers and body, must use only 7-bit bytes, even though the name,
    // subject and text contain non-ASCII characters.
    for (const char c : std::as_const(raw))
        QVERIFY2(uchar(c) < 0x80, "a byte outside 7-bit ASCII was written");
    QVERIFY(raw.contains("=?"));         // encoded words in the headers
    QVERIFY(raw.contains("\r\n\r\n"));   // CR LF lines for SMTP
}

void TestMimeMessage::hostileAttachmentNames_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");
    // Any directory part is dropped and only the last path component is kept, so "../../x" becomes
    // "x".
    QTest::newRow("climbs out") << "../../x" << "x";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("windows path") << "C:\\Temp\\..\\evil.exe" << "evil.exe";
    // Here the colon is removed rather than treated as a path separator, so "C:evil" becomes
    // "Cevil".
    QTest::newRow("drive only") << "C:evil" << "Cevil";
    // When nothing usable is left (a lone "..", an empty name, or a name that ends in a slash),
    // the fallback name is used. With index 2 that is "attachment-3", i.e. index plus one.
    QTest::newRow("dot dot") << ".." << "attachment-3";
    QTest::newRow("empty") << "" << "attachment-3";
    QTest::newRow("trailing slash") << "dir/" << "attachment-3";
    // Newline and tab are removed, not replaced, so "a\nb\tc.txt" becomes "abc.txt".
    QTest::newRow("control characters") << QString("a\nb\tc.txt") << "abc.txt";
    QTest::newRow("ordinary") << QString::fromUtf8("Grüße.zip") << QString::fromUtf8("Grüße.zip");
}

void TestMimeMessage::hostileAttachmentNames()
{
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    // Every row passes index 2, which is why the fallback rows expect "attachment-3".
    QCOMPARE(safeAttachmentName(suggested, 2), expected);
}

void TestMimeMessage::brokenMessages_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("problem");
    QTest::addColumn<QString>("textHas");
    // The header declares boundary "zzz" but the body never contains it. The reader must flag a
    // problem and still return the body as text.
    QTest::newRow("boundary never appears")
        << QByteArray("From: a@x\r\nSubject: broken\r\nMIME-Version: 1.0\r\n"
                      "Content-Type: multipart/mixed; boundary=\"zzz\"\r\n\r\nonly text, no parts\r\n")
        << true << "only text, no parts";
    QTest::newRow("multipart without boundary")
        << QByteArray("From: a@x\r\nSubject: broken\r\nContent-Type: multipart/mixed\r\n\r\nbody here\r\n")
        << true << "body here";
    // An HTML-only body must be turned into text without tags and without the script's content,
    // and without raising a problem.
    QTest::newRow("html only") << QByteArray("From: a@x\r\nContent-Type: text/html\r\n\r\n<p>Hi <b>there</b></p>"
                                             "<script>alert(1)</script>")
                               << false << "Hi there";
    // Characters that are not base64 come before valid data. The rest must still decode to the
    // expected text, and no problem is reported.
    QTest::newRow("bad base64 still readable")
        << QByteArray("From: a@x\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                      "!!!aGVsbG8=\r\n")
        << false << "hello";
}

void TestMimeMessage::brokenMessages()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, problem);
    QFETCH(QString, textHas);
    const MailMessage in = readMailMessage(raw);
    // The problem column says whether the reader must report a problem; the text check below
    // applies either way.
    QCOMPARE(!in.problem.isEmpty(), problem);
    QVERIFY2(in.text.contains(textHas), qPrintable(in.text));
    // Checked on every row, so script content must not reach the text in any of these cases.
    QVERIFY(!in.text.contains("alert"));
}

void TestMimeMessage::missingFromOrRecipientIsRefused()
{
    OutgoingMessage out;
    out.recipientAddress = "a@x";
    QByteArray raw;
    QString error;
    // A sender that is only a blank counts as missing, and the error must name the From field.
    QVERIFY(!writeMailMessage(out, " ", &raw, &error));
    QVERIFY(error.contains("From"));
    // A blank recipient is refused the same way, with an error that mentions the recipient.
    out.recipientAddress = " ";
    QVERIFY(!writeMailMessage(out, "me@x", &raw, &error));
    QVERIFY(error.contains("recipient"));
}

void TestMimeMessage::unreadableAttachmentIsRefused()
{
    OutgoingMessage out;
    out.recipientAddress = "a@x";
    // The attachment path does not exist, and writing must fail with an error that quotes the
    // path.
    out.attachments = {{"/no/such/file.zip", true}};
    QByteArray raw;
    QString error;
    QVERIFY(!writeMailMessage(out, "me@x", &raw, &error));
    QVERIFY(error.contains("/no/such/file.zip"));
}

QTEST_GUILESS_MAIN(TestMimeMessage)
#include "test_mime_message.moc"
