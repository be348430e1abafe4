#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

class TGlobals;

// The trees' picture list and the remembered icon files. The list starts
// with the three built-in pictures (0 address book, 1 schedule, 2 clip note);
// each icon file named by a row is loaded the first time its name is met and
// added after them.
class TreeIcons
{
public:
    TreeIcons();

    // The picture index for an icon file, or -1 when the file is not a ".BMP"
    // or ".ICO" picture or cannot be loaded (the caller then shows its default
    // picture). Bitmaps take ListColor as their transparent colour.
    int TreeIconIndex(const QString& fileName, TGlobals& globals);

    // Empties the remembered names (start-up does this at its end); pictures
    // already in the list stay.
    void forgetFiles(TGlobals& globals);

    const QIcon& icon(int index) const;
    int iconCount() const { return static_cast<int>(icons_.size()); }

private:
    struct IconFile
    {
        QString name;
        std::optional<int> index;
    };
    std::vector<QIcon> icons_;
    QList<IconFile> files_;
};
