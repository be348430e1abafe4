/*
 * Builds the mail window's Copy, Cut and Paste popup menu, each action with its key sequence.
 */
#include "ClipboardMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

ClipboardMenu makeClipboardMenu(QWidget* window)
{
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [&](const char* name, const char* text, const char* keys) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        // Adding each action to `window` as well, with a window-wide context, lets the keys work
        // while the menu is closed.
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a);
        return a;
    };
    QAction* copy = item("Copy1", "Copy", "Ctrl+C");
    QAction* cut = item("Cut1", "Cut", "Ctrl+X");
    QAction* paste = item("Paste1", "Paste", "Ctrl+V");
    return {menu, copy, cut, paste};
}
