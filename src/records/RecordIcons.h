#pragma once

#include <QIcon>

// The pictures of the record windows' toolbar buttons: the desktop theme's
// icons when the theme has every one of them, otherwise pictures drawn here,
// so the toolbar never mixes two styles.
namespace RecordIcons {

enum class Kind { First, Previous, Next, Last, Add, Delete, Edit, Save, Cancel, Find, Help, Picture };

QIcon icon(Kind kind);

// The icon of pictures drawn here that icon() gives when the theme lacks
// one: each picture drawn when it is first shown, once for all windows.
QIcon drawnIcon(Kind kind);

// One picture, drawn now.
QPixmap picture(Kind kind, int size);

// How many pictures have been drawn so far, for checking that only those
// shown are, and only once.
int picturesDrawn();

} // namespace RecordIcons
