/*
 * Wraps one libcurl easy handle for the mail protocols in two modes: perform() runs a whole
 * transfer through libcurl's static callbacks, while connect() lets libcurl sign on and then
 * leaves the raw connection to send() and receive(). Both go through configure(), which resets the
 * handle and sets login, TLS checks, time-outs and callbacks with `this` as their data. Every
 * outcome passes through succeeded(), which records the code, words the user's message from it and
 * the server's last header line, and closes the connection on failure. The connected_ flag says
 * which mode holds the handle, and perform() and connect() drop a raw connection first.
 */
#include "CurlTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <curl/curl.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <poll.h>
#include <sys/socket.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CurlTransfer", text);
}

} // namespace

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer()
{
    initCurlOnce();
    // curl_ stays null if libcurl cannot make a handle; perform() and connect() then fail with the
    // out-of-memory message.
    curl_ = curl_easy_init();
}

CurlTransfer::~CurlTransfer()
{
    if (curl_)
        curl_easy_cleanup(curl_);
    password_.fill('\0');
}

void CurlTransfer::setLogin(const QString& user, const QString& password)
{
    user_ = user.toUtf8();
    password_.fill('\0');
    password_ = password.toUtf8();
}

void CurlTransfer::disconnect()
{
    // A fresh handle drops the cached connection (and with it a POP3 session's deletes
    // are committed by the QUIT libcurl sends on closing). A connection left to send()
    // and receive() may be in the middle of an answer: it is shut at once, so that
    // closing never waits for the rest.
    if (curl_ && connected_) {
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(curl_, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
            ::shutdown(socket, SHUT_RDWR);
    }
    connected_ = false;
    if (curl_)
        curl_easy_cleanup(curl_);
    // A new handle is made at once so the object can be used again; if that fails curl_ is null
    // and the next transfer reports out of memory.
    curl_ = curl_easy_init();
}

bool CurlTransfer::loginRefused() const
{
    return code_ == CURLE_LOGIN_DENIED;
}

bool CurlTransfer::timedOut() const
{
    return code_ == CURLE_OPERATION_TIMEDOUT;
}

// Appends each chunk to the caller's buffer while perform() runs, and reports every byte as taken
// even with no buffer, since a smaller count makes libcurl stop the transfer with an error.
size_t CurlTransfer::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (transfer->body_)
        transfer->body_->append(data, qsizetype(size * count));
    return size * count;
}

// Hands out the upload from uploaded_ onward, no more than libcurl asks for; 0 ends it. E.g.
// 100000 bytes asked for 65536 at a time go as 65536, then 34464, then 0.
size_t CurlTransfer::onRead(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (!transfer->upload_)
        return 0;
    const qint64 left = transfer->upload_->size() - transfer->uploaded_;
    const qint64 n = std::min<qint64>(left, qint64(size * count));
    std::memcpy(data, transfer->upload_->constData() + transfer->uploaded_, size_t(n));
    transfer->uploaded_ += n;
    return size_t(n);
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which succeeded() words as
// "Cancelled.". Upload figures are reported when an upload size is known, download figures
// otherwise, and only once bytes have moved.
int CurlTransfer::onProgress(void* self, qint64 downTotal, qint64 downNow, qint64 upTotal, qint64 upNow)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (transfer->cancelled_ && transfer->cancelled_())
        return 1;
    if (transfer->progress_ && (downNow > 0 || upNow > 0))
        transfer->progress_(upTotal > 0 ? upNow : downNow, upTotal > 0 ? upTotal : downTotal);
    return 0;
}

int CurlTransfer::onDebug(CURL*, int type, char* data, size_t size, void* self)
{
    // Only what the server says is kept: what the program sends holds the login.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* transfer = static_cast<CurlTransfer*>(self);
    // Each header line from the server replaces the one before, trimmed and cut to 300 bytes, so
    // after a failure lastAnswer_ holds the server's last words.
    QByteArray line(data, qsizetype(size));
    line = line.trimmed();
    if (!line.isEmpty())
        transfer->lastAnswer_ = line.left(300);
    return 0;
}

void CurlTransfer::configure(const Request& request)
{
    CURL* c = curl_;
    // The reset clears every option of the previous request (custom command, upload, CONNECT_ONLY)
    // while keeping cached connections, so each request starts from the same settings.
    curl_easy_reset(c);
    // libcurl writes into this buffer during the transfer, so it is kept CURL_ERROR_SIZE long;
    // clearing it lets succeeded() tell whether libcurl left words there.
    errorBuffer_.fill('\0', CURL_ERROR_SIZE);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Only the mail protocols are allowed, whatever scheme the URL carries.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "imap,imaps,pop3,pop3s,smtp,smtps");
    curl_easy_setopt(c, CURLOPT_URL, request.url.constData());
    if (!user_.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user_.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password_.constData());
    }
    if (!caFile_.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile_.constData());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (request.startTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds_));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeoutSeconds_));
    // A server that stops sending for the time-out ends the transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(timeoutSeconds_));
    // Progress callbacks are switched on so that a cancel is seen during a transfer, not only
    // between transfers.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CurlTransfer::onWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &CurlTransfer::onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    // Verbose mode is what makes libcurl call onDebug; without it lastAnswer_ would stay empty.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    // An earlier transfer's answer must not appear in this one's error.
    lastAnswer_.clear();
}

bool CurlTransfer::perform(const Request& request, QByteArray* body)
{
    if (!curl_) {
        error_ = tr("The mail connection cannot be set up (out of memory).");
        return false;
    }
    if (connected_)
        disconnect(); // a connection left to send() and receive() is not libcurl's any more
    CURL* c = curl_;
    configure(request);
    if (!request.customCommand.isEmpty())
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.customCommand.constData());
    if (request.noBody)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (request.closeAfter)
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_slist* recipients = nullptr;
    if (!request.mailFrom.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, request.mailFrom.constData());
        // One recipient per transfer; the list lives until curl_easy_perform returns and is freed
        // after it.
        recipients = curl_slist_append(recipients, request.recipient.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    }
    if (request.upload) {
        // The caller's upload is borrowed, not copied: it has to outlive this call, and the
        // pointer is cleared afterwards.
        upload_ = request.upload;
        uploaded_ = 0;
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &CurlTransfer::onRead);
        curl_easy_setopt(c, CURLOPT_READDATA, this);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.upload->size()));
    }
    // `body` may be null, and onWrite then drops what the server sends.
    body_ = body;
    const CURLcode result = curl_easy_perform(c);
    body_ = nullptr;
    upload_ = nullptr;
    if (recipients)
        curl_slist_free_all(recipients);
    return succeeded(int(result));
}

bool CurlTransfer::connect(const Request& request)
{
    if (!curl_) {
        error_ = tr("The mail connection cannot be set up (out of memory).");
        return false;
    }
    if (connected_)
        disconnect();
    configure(request);
    // With CONNECT_ONLY, curl_easy_perform stops after connecting and signing on, leaving the
    // socket to curl_easy_send and curl_easy_recv.
    curl_easy_setopt(curl_, CURLOPT_CONNECT_ONLY, 1L);
    if (!succeeded(int(curl_easy_perform(curl_))))
        return false;
    connected_ = true;
    lastAnswer_.clear(); // the login's answer says nothing about what fails later
    return true;
}

// True for CURLE_OK; otherwise error() says what went wrong and the connection is closed.
bool CurlTransfer::succeeded(int code)
{
    const CURLcode result = CURLcode(code);
    const char* errorBuffer = errorBuffer_.constData();
    // code_ is set first so that loginRefused() and timedOut() describe this outcome.
    code_ = int(result);
    if (result == CURLE_OK) {
        error_.clear();
        return true;
    }
    // Cancel, time-out, certificate and login failures have their own words; anything else uses
    // libcurl's buffer, or its generic text for the code when the buffer is empty, ending with a
    // full stop.
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        error_ = tr("Cancelled.");
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        error_ = tr("The server did not answer within %1 seconds.").arg(timeoutSeconds_);
    } else if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE) {
        error_ = tr("The server's certificate cannot be trusted (%1).")
                     .arg(QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result)));
    } else if (result == CURLE_LOGIN_DENIED) {
        error_ = tr("The server refused the user name or password.");
    } else {
        error_ = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
        if (!error_.endsWith(QLatin1Char('.')))
            error_ += QLatin1Char('.');
    }
    // A cancel is the user's doing, so the server's words are not added to it.
    if (!lastAnswer_.isEmpty() && result != CURLE_ABORTED_BY_CALLBACK)
        error_ += QLatin1Char(' ') + tr("The server answered: %1").arg(QString::fromUtf8(lastAnswer_));
    // A connection that failed in the middle is not used again.
    disconnect();
    return false;
}

// Waits until the connection can be read (or written), a slice at a time so that a
// cancel is seen within a tenth of a second; false (error()) on time-out or cancel.
bool CurlTransfer::waitForSocket(bool forWriting)
{
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl_, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
        return succeeded(CURLE_SEND_ERROR);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (cancelled_ && cancelled_())
            return succeeded(CURLE_ABORTED_BY_CALLBACK);
        if (waited.elapsed() >= qint64(timeoutSeconds_) * 1000)
            return succeeded(CURLE_OPERATION_TIMEDOUT);
        pollfd wanted{socket, short(forWriting ? POLLOUT : POLLIN), 0};
        // Each poll waits at most 100 ms so cancel and time-out are checked about ten times a
        // second; the time-out counts from the start of this wait. With the default 30 seconds
        // that is about 300 polls.
        const int ready = ::poll(&wanted, 1, 100);
        if (ready > 0)
            return true;
        // A signal interrupting poll is not a failure; the loop polls again.
        if (ready < 0 && errno != EINTR)
            return succeeded(forWriting ? CURLE_SEND_ERROR : CURLE_RECV_ERROR);
    }
}

bool CurlTransfer::send(const QByteArray& bytes)
{
    if (!connected_) {
        error_ = tr("The connection to the server was closed.");
        return false;
    }
    qsizetype sent = 0;
    // curl_easy_send may take only part of the bytes, so the loop goes on from `sent`; CURLE_AGAIN
    // means the socket is full and it waits until it can be written.
    while (sent < bytes.size()) {
        size_t n = 0;
        const CURLcode result = curl_easy_send(curl_, bytes.constData() + sent, size_t(bytes.size() - sent), &n);
        if (result == CURLE_AGAIN) {
            if (!waitForSocket(true))
                return false;
            continue;
        }
        if (result != CURLE_OK)
            return succeeded(int(result));
        sent += qsizetype(n);
    }
    return true;
}

qint64 CurlTransfer::receive(const std::function<void(const char*, qsizetype)>& sink)
{
    if (!connected_) {
        error_ = tr("The connection to the server was closed.");
        return -1;
    }
    if (receiveBuffer_.isEmpty())
        receiveBuffer_.resize(256 * 1024);
    for (;;) {
        if (cancelled_ && cancelled_()) {
            succeeded(CURLE_ABORTED_BY_CALLBACK);
            return -1;
        }
        // Read first, wait only when nothing is there: TLS may hold decrypted bytes
        // that the socket no longer shows.
        size_t n = 0;
        const CURLcode result = curl_easy_recv(curl_, receiveBuffer_.data(), size_t(receiveBuffer_.size()), &n);
        if (result == CURLE_AGAIN) {
            if (!waitForSocket(false))
                return -1;
            continue;
        }
        if (result != CURLE_OK) {
            succeeded(int(result));
            return -1;
        }
        if (n == 0) {
            // A server close is no error: code_ is cleared, the connection dropped, and 0 tells
            // the caller the stream ended.
            code_ = CURLE_OK;
            disconnect();
            return 0;
        }
        sink(receiveBuffer_.constData(), qsizetype(n));
        return qint64(n);
    }
}
