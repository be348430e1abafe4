#pragma once

#include <QIcon>
#include <QImage>
#include <QStringList>

// Pictures the program or the toolkit carries inside the program (resource
// paths ":/..."), all PNG files.
//
// Read the usual way (QIcon(name), QPixmap(name), QImage(name)), a name
// ending in ".png" makes the toolkit ask every image-format plugin installed
// whether it reads the file before it uses its own PNG reader: that loads
// about ten libraries at start-up, for pictures none of them reads. These
// read with the toolkit's own PNG reader and nothing else. Pictures the user
// picks (address pictures, tree icons) are read the usual way, so every
// format the system offers keeps working.
namespace BuiltinImages {

// The picture at `resourcePath`; a null image when there is none or it is
// not a PNG file.
QImage image(const QString& resourcePath);

// An icon holding each picture at its own size, as QIcon::addPixmap would
// hold them; a null icon when any of them is missing or not a PNG file. A
// picture is read when a pixmap is first made from it, not before.
QIcon icon(const QStringList& resourcePaths);

// How many pictures have been read so far, for checking that only those
// shown are.
int picturesDecoded();

} // namespace BuiltinImages
