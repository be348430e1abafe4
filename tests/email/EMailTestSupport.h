/*
 * Builds fixtures for the e-mail window tests: raw RFC 822 messages, message files dropped into a
 * data folder's Mail tree, globals reset to their defaults, and the sorted names of the files in
 * Mail/Sent.
 */
#pragma once

#include "app/TGlobals.h"
#include "mainwin/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// Drops a message file into the local mail folder of `appDir`, as another
// mail program would.
inline void dropMail(const QString& appDir, const QString& name, const QByteArray& raw)
{
    // All three folders are made whatever `name` is, because `name` is joined straight after
    // "Mail/" and so carries its own subfolder.
    QDir().mkpath(appDir + QStringLiteral("/Mail/new"));
    QDir().mkpath(appDir + QStringLiteral("/Mail/cur"));
    QDir().mkpath(appDir + QStringLiteral("/Mail/tmp"));
    QFile file(appDir + QStringLiteral("/Mail/") + name);
    // On failure QVERIFY returns from this void helper, so nothing is written and the calling test
    // is already marked failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(raw);
    file.close();
    // Distinct modification times keep the mailbox order.
    QTest::qWait(15);
}

inline QByteArray simpleMail(const QByteArray& from, const QByteArray& subject)
{
    return "From: " + from + "\r\nTo: me@here\r\nSubject: " + subject
           + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\n\r\nText of " + subject + "\r\n";
}

inline QByteArray mailWithAttachment(const QByteArray& subject, const QByteArray& fileName, const QByteArray& bytes,
                                     const QByteArray& type = "application/zip")
{
    // The attachment goes out as one unbroken base64 line inside a two-part body split by the
    // boundary "b".
    return "From: \"Ann Lee\" <ann@x.org>\r\nTo: me@here\r\nSubject: " + subject
           + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\nMIME-Version: 1.0\r\n"
             "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
             "Content-Type: text/plain\r\n\r\nsee files\r\n--b\r\n"
             "Content-Type: " + type + "\r\n"
             "Content-Disposition: attachment; filename=\"" + fileName + "\"\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\n" + bytes.toBase64() + "\r\n--b--\r\n";
}

// Globals for a window test: default colours and options, data in `appDir`.
inline void resetGlobals(const QString& appDir)
{
    // Replaced whole first, so no value from an earlier test survives; defaults are then applied
    // and AppDir set last.
    Globals() = TGlobals{};
    SetDefaultColors(Globals());
    SetDefaultOptions(Globals());
    Globals().AppDir = appDir;
}

inline QStringList sentFiles(const QString& appDir)
{
    return QDir(appDir + QStringLiteral("/Mail/Sent")).entryList(QDir::Files, QDir::Name);
}
