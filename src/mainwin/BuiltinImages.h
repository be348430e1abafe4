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

// An icon holding each picture at its own size, as QIcon::addFile would
// hold them; a null icon when any of them cannot be read.
QIcon icon(const QStringList& resourcePaths);

} // namespace BuiltinImages
