#pragma once

// One libcurl easy handle and what every mail transfer sets on it: login, TLS verified
// against the system store (or the account's CA file), time-outs, progress and cancel,
// and the server's last answer kept for messages. Used on one thread at a time; the
// connection is reused between transfers to the same server.

#include "MailAccount.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

typedef void CURL;

class CurlTransfer
{
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    struct Request
    {
        QByteArray url;
        QByteArray customCommand;  // IMAP/POP3 command instead of the URL's default
        bool noBody = false;
        bool closeAfter = false;   // end the connection afterwards (POP3 deletes happen at QUIT)
        bool startTls = false;     // require STARTTLS before login
        // SMTP
        QByteArray mailFrom;
        QByteArray recipient;
        const QByteArray* upload = nullptr;
    };

    void setLogin(const QString& user, const QString& password);
    void setCaFile(const QString& caFile) { caFile_ = caFile.toUtf8(); }
    void setTimeout(int seconds) { timeoutSeconds_ = seconds; }
    void setProgress(std::function<void(qint64, qint64)> progress) { progress_ = std::move(progress); }
    void setCancelFlag(const std::function<bool()>& cancelled) { cancelled_ = cancelled; }

    // Runs one transfer; `body` gets what the server sent (the message, or the untagged
    // answers of a command). False: error() says what went wrong.
    bool perform(const Request& request, QByteArray* body);

    // For commands libcurl cannot carry: opens the connection `request` names and lets
    // libcurl sign on there (greeting, STARTTLS, certificate check, login, time-outs as
    // for perform), then leaves it to send() and receive() until disconnect().
    bool connect(const Request& request);
    bool isConnected() const { return connected_; }
    // Sends all of `bytes`, waiting while the connection is full (time-out, cancel).
    bool send(const QByteArray& bytes);
    // Waits for bytes from the server (up to the time-out, cancel honoured) and hands
    // what came to `sink`. The count of bytes; 0 when the server closed the
    // connection; -1 on a failure (error()).
    qint64 receive(const std::function<void(const char*, qsizetype)>& sink);

    // For the user: what failed, and the server's last answer when there was one.
    QString error() const { return error_; }
    // The libcurl code of the last transfer (CURLE_OK is 0).
    int code() const { return code_; }
    bool loginRefused() const;
    bool timedOut() const;
    void disconnect();

private:
    void configure(const Request& request);
    bool succeeded(int code);
    bool waitForSocket(bool forWriting);

    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, qint64 downTotal, qint64 downNow, qint64 upTotal, qint64 upNow);
    static int onDebug(CURL*, int type, char* data, size_t size, void* self);

    CURL* curl_ = nullptr;
    QByteArray user_;
    QByteArray password_;
    QByteArray caFile_;
    int timeoutSeconds_ = 30;
    std::function<void(qint64, qint64)> progress_;
    std::function<bool()> cancelled_;
    QByteArray* body_ = nullptr;
    const QByteArray* upload_ = nullptr;
    qint64 uploaded_ = 0;
    QByteArray lastAnswer_;
    QString error_;
    int code_ = 0;
    bool connected_ = false;
    QByteArray errorBuffer_;  // libcurl's words on the last failure (CURL_ERROR_SIZE)
    QByteArray receiveBuffer_;
};

// Called once before the first transfer; later calls do nothing.
void initCurlOnce();
