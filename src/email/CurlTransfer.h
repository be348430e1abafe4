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

    // For the user: what failed, and the server's last answer when there was one.
    QString error() const { return error_; }
    // The libcurl code of the last transfer (CURLE_OK is 0).
    int code() const { return code_; }
    bool loginRefused() const;
    void disconnect();

private:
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
};

// Called once before the first transfer; later calls do nothing.
void initCurlOnce();
