#pragma once

class QAction;
class QMenu;
class QWidget;

// The mail windows' "Copy", "Cut" and "Paste" menu (PopupMenu1, Copy1, Cut1,
// Paste1) with their keys, which work anywhere in `window`.
struct ClipboardMenu
{
    QMenu* menu;
    QAction* copy;
    QAction* cut;
    QAction* paste;
};

ClipboardMenu makeClipboardMenu(QWidget* window);
