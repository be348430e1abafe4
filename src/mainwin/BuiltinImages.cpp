#include "BuiltinImages.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace BuiltinImages {

QImage image(const QString& resourcePath)
{
    if (!QFile::exists(resourcePath))
        return QImage();
    QImageReader reader(resourcePath, QByteArrayLiteral("png"));
    // With detection on, even a named format is first offered to every
    // plugin; off, the name alone picks the reader.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon icon(const QStringList& resourcePaths)
{
    QIcon result;
    for (const QString& path : resourcePaths) {
        const QImage picture = image(path);
        if (picture.isNull())
            return QIcon();
        result.addPixmap(QPixmap::fromImage(picture));
    }
    return result;
}

} // namespace BuiltinImages
