#pragma once

#include <QIcon>

// The pictures of the record windows' toolbar buttons: the desktop theme's
// icons when the theme has every one of them, otherwise pictures drawn here,
// so the toolbar never mixes two styles.
namespace RecordIcons {

enum class Kind { First, Previous, Next, Last, Add, Delete, Edit, Save, Cancel, Find, Help, Picture };

QIcon icon(Kind kind);

} // namespace RecordIcons
