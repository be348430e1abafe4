#pragma once

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QString;
class QTreeWidget;
class QWidget;
class TreeIcons;

// What the other windows ask of the main window. Record, schedule, note,
// e-mail and report windows include this and never the main window's class,
// so the main window can change its insides without touching them.
class MainWindowServices
{
public:
    // --- help ---------------------------------------------------------------
    virtual void ShowHelpPage(const QString& pageFile) = 0;

    // --- trees --------------------------------------------------------------
    // Rebuilds after a window added, renamed or deleted rows a tree shows.
    virtual void FillAddressBookTree() = 0;
    virtual void FillAddressItems() = 0;
    virtual void FillScheduleTree() = 0;
    virtual void FillScheduleItems() = 0;
    virtual void FillNoteTree() = 0;
    // The trees themselves, for windows that list what they show. Each item
    // carries its row's key as item data (TreeItemKeys.h); read that, never
    // the item's text.
    virtual QTreeWidget* addressTree() const = 0;
    virtual QTreeWidget* scheduleTree() const = 0;
    virtual QTreeWidget* noteTree() const = 0;
    virtual const TreeIcons& treeIcons() const = 0;

    // --- windows ------------------------------------------------------------
    // Puts `child` into the frame as a child window and returns its frame;
    // the window list, the status bar's caption panel and the picture area
    // follow it from then on.
    virtual QMdiSubWindow* addChildWindow(QWidget* child) = 0;
    virtual QMdiArea* MDIArea() const = 0;
    // Panel 1 of the status bar: the caption of the active child window.
    virtual void setStatusCaption(const QString& caption) = 0;
    // A short message in the status bar (a printout written to a file, a
    // long job's progress, ...), shown at once.
    virtual void showStatusMessage(const QString& text) = 0;
    // Windows made at start-up, by class name ("TAddrPict1", ...).
    virtual void showWindow(const QString& name) = 0;
    virtual QWidget* window(const QString& name) const = 0;
    // The main window itself: the parent for message boxes and dialogs.
    virtual QWidget* mainWidget() = 0;
    // Ends the program, as the main window's own Exit does.
    virtual void exitProgram() = 0;

    // --- the shared Edit commands -------------------------------------------
    virtual QAction* cutAction() const = 0;
    virtual QAction* copyAction() const = 0;
    virtual QAction* pasteAction() const = 0;

protected:
    ~MainWindowServices() = default;
};

// The program's one main window; null before it is made and after it is gone.
MainWindowServices* MainServices();
