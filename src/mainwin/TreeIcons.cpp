#include "TreeIcons.h"

#include "BuiltinIcons.h"
#include "SystemColors.h"
#include "app/TGlobals.h"

#include <QBitmap>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

TreeIcons::TreeIcons()
{
    icons_.push_back(BuiltinIcons::treeIcon(BuiltinIcons::Kind::AddressBook));
    icons_.push_back(BuiltinIcons::treeIcon(BuiltinIcons::Kind::Schedule));
    icons_.push_back(BuiltinIcons::treeIcon(BuiltinIcons::Kind::Note));
}

int TreeIcons::TreeIconIndex(const QString& fileName, TGlobals& g)
{
    const QString name = fileName.trimmed();
    for (const IconFile& file : files_) {
        if (file.name == name)
            return file.index.value_or(-1);
    }
    // The list keeps every name it meets, however many books, schedules and
    // notes name icon files.
    IconFile file{name, std::nullopt};
    const QString extension = QFileInfo(name).suffix().toUpper();
    if (extension == QLatin1String("BMP")) {
        QPixmap picture;
        if (picture.load(name)) {
            picture.setMask(picture.createMaskFromColor(toQColor(g.ListColor), Qt::MaskInColor));
            icons_.push_back(QIcon(picture));
            file.index = iconCount() - 1;
        }
    } else if (extension == QLatin1String("ICO")) {
        QImage image(name);
        if (!image.isNull()) {
            icons_.push_back(QIcon(name));
            file.index = iconCount() - 1;
        }
    }
    files_.append(file);
    g.IconCount = static_cast<int>(files_.size());
    return file.index.value_or(-1);
}

void TreeIcons::forgetFiles(TGlobals& g)
{
    files_.clear();
    g.IconCount = 0;
}

const QIcon& TreeIcons::icon(int index) const
{
    const bool valid = index >= 0 && index < iconCount();
    return icons_[static_cast<std::size_t>(valid ? index : 0)];
}
