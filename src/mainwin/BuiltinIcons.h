#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures the program draws itself, so it looks the same on every desktop
// and needs no picture files: the three tree pictures and the five large
// command pictures of the selection pane.
namespace BuiltinIcons {

enum class Kind { AddressBook, Addresses, EMail, Schedule, Note };

// 16 x 16 tree pictures: address book, schedule, clip note.
QIcon treeIcon(Kind kind);

// A command picture of the given size for the selection pane.
QPixmap commandPicture(Kind kind, const QSize& size);

} // namespace BuiltinIcons
