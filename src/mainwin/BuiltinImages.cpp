#include "BuiltinImages.h"

#include "LazyIcon.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include <vector>

namespace BuiltinImages {

namespace {

int decodedCount = 0;

// With detection on, even a named format is first offered to every plugin;
// off, the name alone picks the reader.
void readOnlyAsPng(QImageReader& reader)
{
    reader.setFormat(QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage image(const QString& resourcePath)
{
    if (!QFile::exists(resourcePath))
        return QImage();
    QImageReader reader(resourcePath);
    readOnlyAsPng(reader);
    QImage picture = reader.read();
    if (!picture.isNull())
        ++decodedCount;
    return picture;
}

QIcon icon(const QStringList& resourcePaths)
{
    std::vector<LazyIcon::Picture> pictures;
    for (const QString& path : resourcePaths) {
        // The size is in the file's header: reading it decodes nothing.
        QImageReader reader(path);
        readOnlyAsPng(reader);
        const QSize size = QFile::exists(path) ? reader.size() : QSize();
        if (!size.isValid() || size.isEmpty())
            return QIcon();
        pictures.push_back({size, [path] { return QPixmap::fromImage(image(path)); }});
    }
    return LazyIcon::fromPictures(std::move(pictures));
}

int picturesDecoded()
{
    return decodedCount;
}

} // namespace BuiltinImages
