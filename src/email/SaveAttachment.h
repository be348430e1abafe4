#pragma once

#include "MailService.h"

#include <QByteArray>

// Writes attachment `attachment` of the message `raw` (whose fields are `fields`) into
// `folder` under its bare safe name. The file is written whole or not at all.
MailResult saveAttachmentBytes(const QByteArray& raw, const MailMessage& fields, int attachment,
                               const QString& folder, QString* savedPath);
