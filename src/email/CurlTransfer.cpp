#include "CurlTransfer.h"

#include <QCoreApplication>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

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
    // are committed by the QUIT libcurl sends on closing).
    if (curl_)
        curl_easy_cleanup(curl_);
    curl_ = curl_easy_init();
}

bool CurlTransfer::loginRefused() const
{
    return code_ == CURLE_LOGIN_DENIED;
}

size_t CurlTransfer::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (transfer->body_)
        transfer->body_->append(data, qsizetype(size * count));
    return size * count;
}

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
    QByteArray line(data, qsizetype(size));
    line = line.trimmed();
    if (!line.isEmpty())
        transfer->lastAnswer_ = line.left(300);
    return 0;
}

bool CurlTransfer::perform(const Request& request, QByteArray* body)
{
    if (!curl_) {
        error_ = tr("The mail connection cannot be set up (out of memory).");
        return false;
    }
    CURL* c = curl_;
    curl_easy_reset(c);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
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
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CurlTransfer::onWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &CurlTransfer::onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    if (!request.customCommand.isEmpty())
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.customCommand.constData());
    if (request.noBody)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (request.closeAfter)
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_slist* recipients = nullptr;
    if (!request.mailFrom.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, request.mailFrom.constData());
        recipients = curl_slist_append(recipients, request.recipient.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    }
    if (request.upload) {
        upload_ = request.upload;
        uploaded_ = 0;
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &CurlTransfer::onRead);
        curl_easy_setopt(c, CURLOPT_READDATA, this);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.upload->size()));
    }
    body_ = body;
    lastAnswer_.clear();
    const CURLcode result = curl_easy_perform(c);
    body_ = nullptr;
    upload_ = nullptr;
    if (recipients)
        curl_slist_free_all(recipients);
    code_ = int(result);
    if (result == CURLE_OK) {
        error_.clear();
        return true;
    }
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
    if (!lastAnswer_.isEmpty() && result != CURLE_ABORTED_BY_CALLBACK)
        error_ += QLatin1Char(' ') + tr("The server answered: %1").arg(QString::fromUtf8(lastAnswer_));
    // A connection that failed in the middle is not used again.
    disconnect();
    return false;
}
