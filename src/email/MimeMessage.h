#pragma once

// Messages as bytes: read a stored or fetched message into its fields, write an outgoing
// one in 7-bit MIME (names, subjects and attachment names outside ASCII encoded the
// standard way), and the bare file name an attachment may be saved under.

#include "MailService.h"

#include <QByteArray>
#include <QString>

// Reads `raw` (a whole message, CR LF or LF lines). A message whose structure is broken
// still gives what can be read, its raw text as the message text, and `problem` says why.
MailMessage readMailMessage(const QByteArray& raw);

// The decoded bytes of attachment `index` (in the order readMailMessage lists them).
bool readAttachmentBytes(const QByteArray& raw, int index, QByteArray* bytes, QString* error);

// The whole message with CR LF lines, ready to be sent. `fromAddress` must not be empty.
bool writeMailMessage(const OutgoingMessage& message, const QString& fromAddress, QByteArray* out,
                      QString* error);

// A name that can be created inside a folder: the last part of `suggested` after any "/"
// or "\", without control characters; "." , ".." and empty names become
// "attachment-<index + 1>". Never leaves the folder it is joined to.
QString safeAttachmentName(const QString& suggested, int index);
