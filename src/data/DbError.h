#pragma once

#include <QString>
#include <stdexcept>

// An error of the database engine: a failed open, a refused statement, an
// operation the cursor's state does not allow. Windows that do not catch it
// leave it to the application's error box, and the event loop goes on.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message, int engineCode = 0)
        : std::runtime_error(message.toStdString()), message_(message), engineCode_(engineCode)
    {
    }

    const QString& message() const { return message_; }
    // The SQLite/SQLCipher result code, 0 when the error is the cursor's own.
    int engineCode() const { return engineCode_; }

private:
    QString message_;
    int engineCode_;
};
