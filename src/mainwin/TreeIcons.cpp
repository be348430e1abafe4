#include "TreeIcons.h"

#include "BuiltinIcons.h"
#include "SystemColors.h"
#include "app/TGlobals.h"
#include "records/RecordRules.h"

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
    // Found as the record windows find it: letter case ignored, a relative
    // path taken from the program's folder.
    const QString path = RecordRules::existingPictureFile(name);
    const QString extension = QFileInfo(name).suffix().toUpper();
    if (path.isEmpty()) {
        // No such file: the caller shows its default picture.
    } else if (extension == QLatin1String("BMP")) {
        QPixmap picture;
        if (picture.load(path)) {
            picture.setMask(picture.createMaskFromColor(toQColor(g.ListColor), Qt::MaskInColor));
            icons_.push_back(QIcon(picture));
            file.index = iconCount() - 1;
        }
    } else if (extension == QLatin1String("ICO")) {
        QImage image(path);
        if (!image.isNull()) {
            icons_.push_back(QIcon(path));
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
