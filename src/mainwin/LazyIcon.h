#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <functional>
#include <initializer_list>
#include <vector>

// An icon of pictures in several sizes, each made the first time a pixmap
// is asked of it. A toolbar that shows 16-pixel pictures has no use for the
// 32- and 40-pixel ones, and a picture that is read from a file or drawn
// costs time to make.
//
// A picture is chosen as the toolkit's own icons choose among pictures
// added with QIcon::addPixmap (the smallest at least as large as asked for,
// else the largest), and the pixmap is then made by an icon holding that
// one picture, so sizes, scaling and the disabled, active and selected
// looks are the toolkit's own.
namespace LazyIcon {

struct Picture
{
    QSize size;                   // as made, known before it is made
    std::function<QPixmap()> make; // a null pixmap when it cannot be made
};

// A null icon when `pictures` is empty.
QIcon fromPictures(std::vector<Picture> pictures);

// Square pictures of each side in `sides`, made by `draw(side)`.
QIcon fromSquares(std::initializer_list<int> sides, const std::function<QPixmap(int side)>& draw);

// Icons kept for the program's run (pictures every window shows alike, made
// once), let go when the application object goes, before the toolkit that
// holds their pixmaps does. Meant as a function's static.
class KeptIcons
{
public:
    explicit KeptIcons(std::size_t count);
    KeptIcons(const KeptIcons&) = delete;
    KeptIcons& operator=(const KeptIcons&) = delete;

    // The icon at `index`, made by `make` the first time it is asked for.
    QIcon get(std::size_t index, const std::function<QIcon()>& make);

private:
    friend void releaseKeptIcons();
    std::vector<QIcon> icons_;
};

} // namespace LazyIcon
