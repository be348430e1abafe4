// GMime pulls in GLib, whose headers use the word "signals": it must come before Qt.
#include <gmime/gmime.h>

#include "MimeMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <mutex>

namespace {

// Functions at namespace scope have no QObject::tr, so texts are translated under the
// "MimeMessage" context through this helper.
QString tr(const char* text)
{
    return QCoreApplication::translate("MimeMessage", text);
}

// call_once makes GMime's setup run once per process, even when messages are parsed on several
// threads. parse() and writeMailMessage() call it before any GMime use.
void initGMime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// Owns one GObject reference.
template <typename T>
struct Ref
{
    T* p = nullptr;
    explicit Ref(T* object = nullptr) : p(object) {}
    ~Ref()
    {
        if (p)
            g_object_unref(p);
    }
    // Copying is deleted, so each reference is released exactly once, when the Ref goes out of
    // scope.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* get() const { return p; }
};

// A null C string becomes a null QString instead of being passed to fromUtf8.
QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The stream and parser Refs release their references on return. The caller owns the returned
// message, which is null when raw cannot be read as a message.
GMimeMessage* parse(const QByteArray& raw)
{
    initGMime();
    Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size())));
    Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    return g_mime_parser_construct_message(parser.get(), nullptr);
}

// Writing through the data wrapper decodes the transfer encoding, such as base64 or
// quoted-printable, so the bytes are the attachment itself. The bytes are copied out before the
// Ref releases the stream.
QByteArray decodedContent(GMimePart* part)
{
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return {};
    Ref<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, out.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), int(bytes->len));
}

// Unlike decodedContent, this writes the object as it would travel, headers included; it is used
// for attached messages.
QByteArray objectBytes(GMimeObject* object)
{
    Ref<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(object, nullptr, out.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), int(bytes->len));
}

// The answer is lowercase "type/subtype"; a part without a content type counts as
// "application/octet-stream".
QString mimeTypeOf(GMimeObject* object)
{
    GMimeContentType* type = g_mime_object_get_content_type(object);
    if (!type)
        return QStringLiteral("application/octet-stream");
    return (fromUtf8(g_mime_content_type_get_media_type(type)) + QLatin1Char('/')
            + fromUtf8(g_mime_content_type_get_media_subtype(type)))
        .toLower();
}

// Plain text from HTML without a browser: tags dropped, the common entities turned back.
QString htmlToPlainText(QString html)
{
    // Order matters. script, style and head go first with their contents; block-ending tags then
    // become line breaks; remaining tags are dropped, then entities are turned back. &amp; comes
    // last, so "&amp;lt;" ends as "&lt;" instead of "<".
    static const QRegularExpression dropped(QStringLiteral("<(script|style|head)\\b.*?</\\1\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression breaks(QStringLiteral("<(br|/p|/div|/tr|/li|/h[1-6])\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    html.remove(dropped);
    html.replace(breaks, QStringLiteral("\n"));
    html.remove(tags);
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.trimmed();
}

// The parts of a message in reading order: the text (plain preferred over HTML) and the
// attachments, each leaf once.
struct Walk
{
    QString plain;
    QString html;
    QList<GMimeObject*> attachments;
    QString problem;

    // Walks depth first in the parts' order. Attached messages (message/rfc822) are kept whole as
    // attachments and not walked into. An empty multipart records the problem and ends that
    // branch. Objects that are neither multipart, message part nor part are skipped.
    void visit(GMimeObject* object)
    {
        if (GMIME_IS_MULTIPART(object)) {
            GMimeMultipart* multipart = GMIME_MULTIPART(object);
            const int count = g_mime_multipart_get_count(multipart);
            if (count == 0) {
                problem = tr("The message says it is made of parts, but no part can be found in it "
                             "(its MIME structure is broken); its text is shown as it came.");
                return;
            }
            for (int i = 0; i < count; ++i)
                visit(g_mime_multipart_get_part(multipart, i));
            return;
        }
        if (GMIME_IS_MESSAGE_PART(object)) {
            attachments.append(object);
            return;
        }
        if (!GMIME_IS_PART(object))
            return;
        GMimePart* part = GMIME_PART(object);
        GMimeContentType* type = g_mime_object_get_content_type(object);
        const bool isText = GMIME_IS_TEXT_PART(object) && type
                            && g_mime_content_type_is_type(type, "text", "*");
        // A text part counts as body text only without an attachment disposition and without a
        // file name; a named text file becomes an attachment.
        if (isText && !g_mime_part_is_attachment(part) && !g_mime_part_get_filename(part)) {
            char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(part));
            QString decoded = fromUtf8(text);
            g_free(text);
            decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (g_mime_content_type_is_type(type, "text", "html"))
                html += decoded;
            else
                plain += plain.isEmpty() ? decoded : QStringLiteral("\n") + decoded;
            return;
        }
        attachments.append(object);
    }
};

// The part's file name, or for an attached message its subject plus ".eml" ("message.eml" without
// a subject). Anything else gives an empty name, which safeAttachmentName replaces with a numbered
// one.
QString attachmentSuggestedName(GMimeObject* object)
{
    if (GMIME_IS_PART(object)) {
        if (const char* name = g_mime_part_get_filename(GMIME_PART(object)))
            return QString::fromUtf8(name);
    }
    if (GMIME_IS_MESSAGE_PART(object)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
        const QString subject = inner ? fromUtf8(g_mime_message_get_subject(inner)) : QString();
        return (subject.isEmpty() ? QStringLiteral("message") : subject) + QStringLiteral(".eml");
    }
    return {};
}

QByteArray attachmentContent(GMimeObject* object)
{
    if (GMIME_IS_PART(object))
        return decodedContent(GMIME_PART(object));
    if (GMIME_IS_MESSAGE_PART(object)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
        return inner ? objectBytes(GMIME_OBJECT(inner)) : QByteArray();
    }
    return {};
}

// Takes the first mailbox of the list and walks into groups, going on after a group that holds
// none. The name falls back to the address. A null list, or one without any mailbox, leaves both
// outputs as they were.
void firstMailbox(InternetAddressList* list, QString* name, QString* address)
{
    if (!list)
        return;
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress* entry = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(entry)) {
            *address = fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(entry)));
            *name = fromUtf8(internet_address_get_name(entry));
            if (name->isEmpty())
                *name = *address;
            return;
        }
        if (INTERNET_ADDRESS_IS_GROUP(entry)) {
            firstMailbox(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(entry)), name, address);
            if (!address->isEmpty())
                return;
        }
    }
}

QDateTime toQDateTime(GDateTime* date)
{
    if (!date)
        return {};
    const qint64 seconds = g_date_time_to_unix(date);
    // GLib gives the offset in microseconds; dividing by G_TIME_SPAN_SECOND gives seconds, so
    // +02:00 becomes a fixed offset of 7200.
    const int offset = int(g_date_time_get_utc_offset(date) / G_TIME_SPAN_SECOND);
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone(offset));
}

// Text after the header block, for a message whose parts cannot be found.
QString rawBody(const QByteArray& raw)
{
    // The header block ends at the first blank line, in CRLF or LF form, whichever comes first.
    // "A: b\n\nhi" finds lf at 4, skips 2 and returns "hi". Without a blank line the body is
    // empty.
    qsizetype end = raw.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    const qsizetype lf = raw.indexOf("\n\n");
    if (lf >= 0 && (end < 0 || lf < end)) {
        end = lf;
        skip = 2;
    }
    return end < 0 ? QString() : QString::fromUtf8(raw.mid(end + skip));
}

} // namespace

MailMessage readMailMessage(const QByteArray& raw)
{
    MailMessage result;
    Ref<GMimeMessage> message(parse(raw));
    // A message GMime cannot build is shown as its raw text, with the problem saying why.
    if (!message.get()) {
        result.problem = tr("The message cannot be read: it has no header.");
        result.text = QString::fromUtf8(raw);
        return result;
    }
    GMimeMessage* m = message.get();
    firstMailbox(g_mime_message_get_from(m), &result.fromName, &result.fromAddress);
    // Falls back to the Sender header when From names no mailbox.
    if (result.fromAddress.isEmpty())
        firstMailbox(g_mime_message_get_sender(m), &result.fromName, &result.fromAddress);
    firstMailbox(g_mime_message_get_to(m), &result.toName, &result.toAddress);
    result.subject = fromUtf8(g_mime_message_get_subject(m));
    result.date = toQDateTime(g_mime_message_get_date(m));

    Walk walk;
    if (GMimeObject* body = g_mime_message_get_mime_part(m))
        walk.visit(body);
    // Plain text wins; HTML is converted only when no plain part was found.
    result.text = !walk.plain.isEmpty() ? walk.plain : htmlToPlainText(walk.html);
    result.problem = walk.problem;
    // The raw body is used only when the structure was broken and no text was found, so the user
    // still sees what came.
    if (!walk.problem.isEmpty() && result.text.isEmpty())
        result.text = rawBody(raw);
    // Fallback names are numbered by walk order, the same order readAttachmentBytes uses. The size
    // is measured by decoding each attachment in full.
    for (int i = 0; i < walk.attachments.size(); ++i) {
        GMimeObject* object = walk.attachments.at(i);
        MailAttachmentInfo info;
        info.name = safeAttachmentName(attachmentSuggestedName(object), i);
        info.mimeType = GMIME_IS_MESSAGE_PART(object) ? QStringLiteral("message/rfc822") : mimeTypeOf(object);
        info.size = attachmentContent(object).size();
        result.attachments.append(info);
    }
    return result;
}

// Parses and walks raw the same way readMailMessage does, so index means the same attachment in
// both. Unparsable raw has no attachments and gives the error, with the number counted from 1.
bool readAttachmentBytes(const QByteArray& raw, int index, QByteArray* bytes, QString* error)
{
    Ref<GMimeMessage> message(parse(raw));
    Walk walk;
    if (message.get())
        if (GMimeObject* body = g_mime_message_get_mime_part(message.get()))
            walk.visit(body);
    if (index < 0 || index >= walk.attachments.size()) {
        if (error)
            *error = tr("The message has no attachment number %1.").arg(index + 1);
        return false;
    }
    *bytes = attachmentContent(walk.attachments.at(index));
    return true;
}

// Keeps what follows the last '/' or '\', drops control characters, DEL and ':', trims, and then
// drops leading characters while the UTF-8 form is over 200 bytes, which keeps the extension.
// "../.." cuts to "..", which with index 0 becomes "attachment-1".
QString safeAttachmentName(const QString& suggested, int index)
{
    QString name = suggested;
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    QString clean;
    for (const QChar c : std::as_const(name))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && c != QLatin1Char(':'))
            clean.append(c);
    clean = clean.trimmed();
    // Keep the name within what a Linux file system takes (255 bytes).
    while (clean.toUtf8().size() > 200)
        clean.remove(0, 1);
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String(".."))
        clean = QStringLiteral("attachment-%1").arg(index + 1);
    return clean;
}

bool writeMailMessage(const OutgoingMessage& outgoing, const QString& fromAddress, QByteArray* out,
                      QString* error)
{
    initGMime();
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Both addresses are checked before any GMime object exists, so these failures need no
    // cleanup.
    if (fromAddress.trimmed().isEmpty())
        return fail(tr("There is no From address: enter one under Set Program Options, Email Settings."));
    if (outgoing.recipientAddress.trimmed().isEmpty())
        return fail(tr("There is no recipient address."));

    Ref<GMimeMessage> message(g_mime_message_new(TRUE));
    GMimeMessage* m = message.get();
    g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_FROM, nullptr, fromAddress.trimmed().toUtf8().constData());
    const QString recipient = outgoing.recipientAddress.trimmed();
    // A name equal to the address is left out, so the To header carries only the address.
    const QString recipientName = outgoing.recipientName.trimmed() == recipient ? QString()
                                                                                 : outgoing.recipientName.trimmed();
    g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_TO,
                               recipientName.isEmpty() ? nullptr : recipientName.toUtf8().constData(),
                               recipient.toUtf8().constData());
    g_mime_message_set_subject(m, outgoing.subject.toUtf8().constData(), "utf-8");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(m, now);
    g_date_time_unref(now);
    const QByteArray domain = fromAddress.section(QLatin1Char('@'), -1).trimmed().toUtf8();
    // The text after the last '@' of the From address is the domain of the Message-ID; an empty
    // one falls back to "localhost".
    char* id = g_mime_utils_generate_message_id(domain.isEmpty() ? "localhost" : domain.constData());
    g_mime_message_set_message_id(m, id);
    g_free(id);

    GMimeTextPart* text = g_mime_text_part_new_with_subtype("plain");
    QString body = outgoing.text;
    // Line endings are made LF here; the DOS newline format below writes them all as CRLF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    g_mime_text_part_set_text(text, body.toUtf8().constData());

    GMimeObject* root = GMIME_OBJECT(text);
    // With attachments the root becomes multipart/mixed with the text first. The multipart holds
    // its own reference to each part, so the local references are dropped after each add.
    if (!outgoing.attachments.isEmpty()) {
        GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
        g_mime_multipart_add(mixed, GMIME_OBJECT(text));
        g_object_unref(text);
        root = GMIME_OBJECT(mixed);
        for (const OutgoingAttachment& attachment : outgoing.attachments) {
            QFile file(attachment.path);
            if (!file.open(QIODevice::ReadOnly)) {
                // Releasing the root frees the whole tree built so far before failing.
                g_object_unref(root);
                return fail(tr("The attachment %1 cannot be read: %2").arg(attachment.path, file.errorString()));
            }
            const QByteArray bytes = file.readAll();
            GMimePart* part = attachment.isZip ? g_mime_part_new_with_type("application", "zip")
                                               : g_mime_part_new_with_type("application", "octet-stream");
            Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
            Ref<GMimeDataWrapper> content(
                g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
            g_mime_part_set_content(part, content.get());
            // Every attachment is sent in base64 under its bare file name, never the full path.
            g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
            g_mime_part_set_filename(part, QFileInfo(attachment.path).fileName().toUtf8().constData());
            g_mime_multipart_add(mixed, GMIME_OBJECT(part));
            g_object_unref(part);
        }
    }
    g_mime_message_set_mime_part(m, root);
    g_object_unref(root);
    // Picks encodings that fit a 7-bit transport for every part before the message is written.
    g_mime_object_encode(GMIME_OBJECT(m), GMIME_ENCODING_CONSTRAINT_7BIT);

    GMimeFormatOptions* options = g_mime_format_options_new();
    // CRLF line endings, as mail transport expects.
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    Ref<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(m), options, stream.get());
    g_mime_format_options_free(options);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    *out = QByteArray(reinterpret_cast<const char*>(bytes->data), int(bytes->len));
    return true;
}
