#pragma once

#include "MainWindowServices.h"
#include "SettingsFiles.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QSplitter;
class PictureView;
class TDBLogin1;
class TLoadForm1;
class TreeIcons;
class HelpController;

// The main window: the multiple-document frame that every command starts
// from. Its first showing brings the program up (FormShow); closing it writes
// the options and ends the program (FormClose).
//
// Other windows reach it through MainServices() (MainWindowServices.h) for
// the operations they share: help pages, tree rebuilds, the window list, the
// picture area and the Edit commands.
class TAddrBook1 : public QMainWindow, public MainWindowServices
{
    Q_OBJECT

public:
    // `appDir` is the folder of the program's files (the executable's folder
    // unless --data-dir named another). The splash window is destroyed at the
    // end of the first showing.
    TAddrBook1(const QString& appDir, TLoadForm1* splash);
    ~TAddrBook1() override;

    // --- secondary windows and windows made per command -----------------
    // Start-up registers each secondary window by its class name
    // ("TBookMain1", "TSetConf1", ...) in the fixed start-up order, with the
    // function that makes it: a window is made, as the main window's child,
    // the first time a command shows it or anyone asks for it, so start-up
    // pays for none of them. A window made already can be registered as it
    // is. Windows made anew on each command ("TAddress1", "TNoteBook1",
    // "TSchdDetl1") register a child factory instead. A command whose window
    // is not registered does nothing.
    using WindowFactory = std::function<QWidget*(QWidget* parent)>;
    void registerWindow(const QString& name, WindowFactory factory);
    void registerWindow(const QString& name, QWidget* window);
    // The registered window, made now if it was not yet; null when none.
    QWidget* window(const QString& name) const override;
    // The registered names in registration order, and whether one was made.
    const QStringList& registeredWindows() const { return windowOrder_; }
    bool windowMade(const QString& name) const { return !windows_.value(name).isNull(); }
    using ChildFactory = std::function<QWidget*(MainWindowServices* main)>;
    void registerChildFactory(const QString& name, ChildFactory factory);
    // Shows a registered window and brings it to the front.
    void showWindow(const QString& name) override;
    // Makes a new child window with the registered factory; null when none.
    QWidget* createChild(const QString& name);

    // --- login ------------------------------------------------------------
    // Asks for the database password when none is held, then stores the login
    // connection string in TGlobals. False when the user cancelled.
    bool BuildLoginConnection(const QString& databasePath);
    // The password dialog to use; without one, the registered "TDBLogin1".
    void setLoginDialog(TDBLogin1* dialog) { loginDialog_ = dialog; }

    // --- shared operations ------------------------------------------------
    void ShowHelpPage(const QString& pageFile) override;
    void FillAddressBookTree() override;
    void FillAddressItems() override;
    void FillScheduleTree() override;
    void FillScheduleItems() override;
    void FillNoteTree() override;
    void ApplyColors();

    // Puts `child` into the frame as a child window (maximized when
    // ShowWindowsMaximized) and returns its frame. The child's line in the
    // window list and the picture area follow it from then on: its window
    // title is its line, activating it selects its line, and closing it
    // removes the line and shows the picture area again if it was the last.
    QMdiSubWindow* addChildWindow(QWidget* child) override;

    // Loads MainPicturePath into the picture area and shows it, or hides the
    // area when the path is empty or the picture cannot be loaded.
    void ShowMainPicture();

    // Panel 1 of the status bar: the caption of the active child window.
    void setStatusCaption(const QString& caption) override;
    void showStatusMessage(const QString& text) override;
    QWidget* mainWidget() override { return this; }
    void exitProgram() override { close(); }

    // The Edit menu's clipboard actions, which the address types and personal
    // information windows share.
    QAction* cutAction() const override { return cutAction_; }
    QAction* copyAction() const override { return copyAction_; }
    QAction* pasteAction() const override { return pasteAction_; }

    // --- state --------------------------------------------------------------
    bool startedUp() const { return startedUp_; }
    QMdiArea* MDIArea() const override { return mdiArea_; }

    // The commands that make child windows, as the toolbar, the selection
    // pane, the trees and the menus run them.
    QWidget* OpenAddressWindow(const QString& caption);
    QWidget* OpenScheduleWindow();
    QWidget* OpenNoteWindow();

    QTreeWidget* addressTree() const override { return TreeView1; }
    QTreeWidget* scheduleTree() const override { return TreeView2; }
    QTreeWidget* noteTree() const override { return TreeView3; }
    QComboBox* windowList() const { return CMBADDRESS; }
    const TreeIcons& treeIcons() const override { return *treeIcons_; }
    bool pictureAreaVisible() const;
    // Shows the "Addresses" page label with the current address book.
    void showCurrentAddressBook(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window (TAddrBook1Layout.cpp).
    void createMenus();
    void createToolBar();
    void createSelectionPane();
    QWidget* createTreePage(const QString& title, QTreeWidget*& tree, QLabel*& label,
                            const char* buttonName, const QIcon& buttonIcon);
    void createStatusBar();
    void fitSelectionPane();
    void colorPageControl(const TGlobals& g);
    void colorToolBar(const TGlobals& g);
    void connectCommands();

    // Start-up and shutdown (TAddrBook1Startup.cpp).
    void FormShow();
    void FormClose();
    bool prepareDatabase();
    void placeAtStoredGeometry();
    void endStartup(const QString& message);
    void checkPagesAfterPaint();

    // Trees (TAddrBook1Trees.cpp).
    struct RootFill;
    void fillRootTree(const RootFill& fill);
    void markItemsUnread(QTreeWidget* tree, void (TAddrBook1::*fill)(QTreeWidgetItem*));
    void readItemsOnce(QTreeWidgetItem* item, void (TAddrBook1::*fill)(QTreeWidgetItem*));
    void fillBookAddresses(QTreeWidgetItem* book);
    void fillScheduleEntries(QTreeWidgetItem* schedule);
    void TreeView1Expanded(QTreeWidgetItem* item);
    void TreeView2Expanded(QTreeWidgetItem* item);
    void TreeView1Click();
    void TreeView2Click();
    void TreeView3Click();
    void TreeView1DblClick();
    void TreeView2DblClick();
    void TreeView3DblClick();

    // Commands and child windows (TAddrBook1.cpp).
    void AddressBooksCommand();
    void AddressesCommand();
    void ReceiveEMailCommand();
    void SendEMailCommand();
    void QuickEMailCommand();
    void SchedulesCommand();
    void ReportCommand(const QString& mode);
    void SettingsCommand(const QString& page);
    void CMBADDRESSClick();
    void subWindowActivated(QMdiSubWindow* window);
    void fillWindowMenu();
    void childWindowGone(QMdiSubWindow* window);
    void arrangeChildWindows(void (QMdiArea::*arrangement)());
    void mergeMenus(QWidget* child);
    void Timer1Timer();
    void updateRightPane();

    QString appDir_;
    TLoadForm1* splash_;
    TDBLogin1* loginDialog_ = nullptr;
    HelpController* help_ = nullptr;
    std::unique_ptr<TreeIcons> treeIcons_;
    QString addressConnection_; // the connection string the address tree reads with
    QString scheduleConnection_; // and the one the schedule tree reads with

    QToolBar* ToolBar1 = nullptr;
    QComboBox* CMBADDRESS = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* SelectionPanel = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QTreeWidget* TreeView3 = nullptr;
    QLabel* TLabel2 = nullptr;
    QLabel* TLabel3 = nullptr;
    QLabel* TLabel4 = nullptr;
    QList<QLabel*> selectionLabels_;
    QSplitter* Splitter1 = nullptr;
    class QStackedWidget* rightPane_ = nullptr;
    PictureView* MainPicture = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    QLabel* statusClock_ = nullptr;
    QLabel* statusCaption_ = nullptr;
    QLabel* statusMessage_ = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QMenu*> mainMenus_;
    QList<QAction*> mergedActions_;
    QAction* cutAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QHash<QString, QAction*> actions_;
    QStringList windowOrder_;
    mutable QHash<QString, QPointer<QWidget>> windows_;
    QHash<QString, WindowFactory> windowFactories_;
    QHash<QString, ChildFactory> childFactories_;
    StoredGeometry stored_;
    // The file whose pages start-up left unread, and its password, until
    // checkPagesAfterPaint has read them.
    QString pagesUnread_;
    QString pagesPassword_;
    bool shownOnce_ = false;
    bool startedUp_ = false;
};

// The program's one main window; null before it is made and after it is gone.
TAddrBook1* MainForm();

// The index, counting every item of `tree` in display order, of the first
// top-level item whose key (TreeItemKeys.h) equals `name` (ASCII letters
// ignoring case); -1 when none does.
int FindRootItem(QTreeWidget* tree, const QString& name);
// The item at that index, or null.
QTreeWidgetItem* treeItemAtIndex(QTreeWidget* tree, int index);
