#pragma once

#include <QString>

// How the e-mail window names the zip archives it makes and the folders it
// unpacks received attachments into.
namespace ZipNaming {

// The archive named after the first attachment: its path up to the first "."
// anywhere in it (folders included) + ".Zip". A path without a "." gives the
// path itself + ".Zip", never the attachment's own name.
QString archiveForFirstAttachment(const QString& firstAttachment);

// A path picked in the zip dialog: as picked when its extension, in capitals,
// is ".ZIP", else with ".Zip" appended.
QString archiveFromDialog(const QString& pickedPath);

// The bare file name of an entry path written with "/" or "\" separators.
QString bareName(const QString& entryPath);

// A folder name made from a received message's key: letters, digits, ".",
// "-" and "_" kept, anything else "_", never empty, never beginning with a
// ".", at most 80 characters. A sender cannot choose where it points.
QString folderForMessage(const QString& messageKey);

} // namespace ZipNaming
