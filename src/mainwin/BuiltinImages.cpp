#include "BuiltinImages.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <memory>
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

// The pictures of an icon, each read the first time a pixmap is made from
// it. The toolkit's arrows come in sizes up to 128 pixels, and a toolbar
// that shows a 16-pixel arrow has no use for the others.
//
// A picture is chosen as the toolkit's own icons choose among pictures of
// the normal mode added with QIcon::addPixmap (the smallest at least as
// large as asked for, else the largest), and the pixmap is then made by an
// icon holding that one picture, so sizes, scaling and the disabled, active
// and selected looks are the toolkit's own.
class LazyPngIconEngine : public QIconEngine
{
public:
    struct Picture
    {
        QString path;
        QSize size;
        QIcon icon; // null until read
    };

    explicit LazyPngIconEngine(std::shared_ptr<std::vector<Picture>> pictures)
        : pictures_(std::move(pictures))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        Picture* picture = chosen(size);
        if (!picture)
            return QPixmap();
        if (picture->icon.isNull()) {
            const QImage image = BuiltinImages::image(picture->path);
            if (image.isNull())
                return QPixmap();
            picture->icon.addPixmap(QPixmap::fromImage(image));
        }
        // A one-picture icon asked at ratio 1 makes the pixmap exactly as
        // the engine of a many-picture icon does once it has chosen.
        return picture->icon.pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const Picture* picture = chosen(size);
        if (!picture)
            return QSize();
        QSize actual = picture->size;
        if (!actual.isNull() && (actual.width() > size.width() || actual.height() > size.height()))
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (const Picture& picture : *pictures_)
            sizes.append(picture.size);
        return sizes;
    }

    bool isNull() override { return pictures_->empty(); }
    QString key() const override { return QStringLiteral("BuiltinPng"); }
    QIconEngine* clone() const override { return new LazyPngIconEngine(pictures_); }

private:
    // The toolkit's rule for pictures of one mode and state, applied pair by
    // pair in the order they were added.
    Picture* chosen(const QSize& size)
    {
        Picture* best = nullptr;
        const qint64 wanted = qint64(size.width()) * size.height();
        for (Picture& picture : *pictures_) {
            if (!best) {
                best = &picture;
                continue;
            }
            const qint64 a = qint64(picture.size.width()) * picture.size.height();
            const qint64 b = qint64(best->size.width()) * best->size.height();
            const qint64 pick = qMin(a, b) >= wanted ? qMin(a, b) : qMax(a, b);
            if (pick == a)
                best = &picture;
        }
        return best;
    }

    // Shared by the copies a QIcon makes of its engine, so a picture is
    // read once for all of them.
    std::shared_ptr<std::vector<Picture>> pictures_;
};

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
    auto pictures = std::make_shared<std::vector<LazyPngIconEngine::Picture>>();
    for (const QString& path : resourcePaths) {
        // The size is in the file's header: reading it decodes nothing.
        QImageReader reader(path);
        readOnlyAsPng(reader);
        const QSize size = QFile::exists(path) ? reader.size() : QSize();
        if (!size.isValid() || size.isEmpty())
            return QIcon();
        pictures->push_back({path, size, QIcon()});
    }
    if (pictures->empty())
        return QIcon();
    return QIcon(new LazyPngIconEngine(std::move(pictures)));
}

int picturesDecoded()
{
    return decodedCount;
}

} // namespace BuiltinImages
