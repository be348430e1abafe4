/*
 * Builds QIcons whose engine holds a shared list of pictures, each made only when first asked for.
 * A request picks an entry by the toolkit's size rule, makes its pixmap once into a one-picture
 * QIcon kept in that entry, and lets that icon scale and restyle it. KeptIcons sets register in
 * one list that a post routine empties when the application object goes.
 */
#include "LazyIcon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace LazyIcon {

namespace {

class LazyIconEngine : public QIconEngine
{
public:
    struct Entry
    {
        Picture picture;
        QIcon made; // null until made
    };

    explicit LazyIconEngine(std::shared_ptr<std::vector<Entry>> entries)
        : entries_(std::move(entries))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        // A null pixmap both when there are no entries and when making fails; a failed picture
        // stays unmade and is tried again on the next request.
        Entry* entry = chosen(size);
        if (!entry)
            return QPixmap();
        if (entry->made.isNull()) {
            const QPixmap picture = entry->picture.make();
            if (picture.isNull())
                return QPixmap();
            entry->made.addPixmap(picture);
        }
        // A one-picture icon asked at ratio 1 makes the pixmap exactly as
        // the engine of a many-picture icon does once it has chosen.
        return entry->made.pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        // The ratio turns the rect into device pixels: a 16 by 16 rect at ratio 2 asks for a 32 by
        // 32 pixmap.
        const qreal ratio = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const Entry* entry = chosen(size);
        if (!entry)
            return QSize();
        QSize actual = entry->picture.size;
        // A larger picture is reported shrunk to fit the asked size, keeping its shape; a smaller
        // one keeps its own size.
        if (!actual.isNull() && (actual.width() > size.width() || actual.height() > size.height()))
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        // Other modes and states report no sizes.
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (const Entry& entry : *entries_)
            sizes.append(entry.picture.size);
        return sizes;
    }

    bool isNull() override { return entries_->empty(); }
    QString key() const override { return QStringLiteral("LazyPictures"); }
    QIconEngine* clone() const override { return new LazyIconEngine(entries_); }

private:
    // The toolkit's rule for pictures of one mode and state, applied pair by
    // pair in the order they were added.
    Entry* chosen(const QSize& size)
    {
        Entry* best = nullptr;
        const qint64 wanted = qint64(size.width()) * size.height();
        for (Entry& entry : *entries_) {
            if (!best) {
                best = &entry;
                continue;
            }
            const qint64 a = qint64(entry.picture.size.width()) * entry.picture.size.height();
            const qint64 b = qint64(best->picture.size.width()) * best->picture.size.height();
            // The smaller area is kept when it covers the wanted one, else the larger: asked for
            // 20 by 20 (400) among sides 16 and 32 (256 and 1024), 32 wins; asked for 16, 16 wins.
            // On equal areas the later entry wins.
            const qint64 pick = qMin(a, b) >= wanted ? qMin(a, b) : qMax(a, b);
            if (pick == a)
                best = &entry;
        }
        return best;
    }

    // Shared by the copies a QIcon makes of its engine, so a picture is
    // made once for all of them.
    std::shared_ptr<std::vector<Entry>> entries_;
};

std::vector<KeptIcons*>& keptIcons()
{
    static std::vector<KeptIcons*> all;
    return all;
}

} // namespace

void releaseKeptIcons()
{
    for (KeptIcons* kept : keptIcons())
        std::fill(kept->icons_.begin(), kept->icons_.end(), QIcon());
}

KeptIcons::KeptIcons(std::size_t count) : icons_(count)
{
    // The post routine is added once, with the first set, and clears every registered set.
    if (keptIcons().empty())
        qAddPostRoutine(releaseKeptIcons);
    keptIcons().push_back(this);
}

QIcon KeptIcons::get(std::size_t index, const std::function<QIcon()>& make)
{
    // at throws past the count given at construction; a make that returns a null icon is called
    // again next time.
    QIcon& icon = icons_.at(index);
    if (icon.isNull())
        icon = make();
    return icon;
}

QIcon fromPictures(std::vector<Picture> pictures)
{
    if (pictures.empty())
        return QIcon();
    auto entries = std::make_shared<std::vector<LazyIconEngine::Entry>>();
    entries->reserve(pictures.size());
    for (Picture& picture : pictures)
        entries->push_back({std::move(picture), QIcon()});
    return QIcon(new LazyIconEngine(std::move(entries)));
}

QIcon fromSquares(std::initializer_list<int> sides, const std::function<QPixmap(int side)>& draw)
{
    std::vector<Picture> pictures;
    for (const int side : sides)
        pictures.push_back({QSize(side, side), [draw, side] { return draw(side); }});
    return fromPictures(std::move(pictures));
}

} // namespace LazyIcon
