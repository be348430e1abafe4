// The main window's commands, its child windows and window list, the picture
// area, the clock and its colours.
#include "TAddrBook1.h"

#include "BackgroundFill.h"
#include "DatabaseCommands.h"
#include "FaceButton.h"
#include "HelpController.h"
#include "PictureView.h"
#include "SystemColors.h"
#include "WindowStyle.h"
#include "app/DisplayFormats.h"
#include "app/Clock.h"
#include "app/TGlobals.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QTabBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

enum class ClipboardCommand { Cut, Copy, Paste };

// The toolkit's own clipboard actions on whichever control has the focus.
template <typename Editor>
bool runOn(QWidget* focus, ClipboardCommand command)
{
    auto* editor = qobject_cast<Editor*>(focus);
    if (!editor)
        return false;
    switch (command) {
    case ClipboardCommand::Cut: editor->cut(); break;
    case ClipboardCommand::Copy: editor->copy(); break;
    case ClipboardCommand::Paste: editor->paste(); break;
    }
    return true;
}

void onFocusedEditor(ClipboardCommand command)
{
    QWidget* focus = QApplication::focusWidget();
    runOn<QLineEdit>(focus, command) || runOn<QTextEdit>(focus, command)
        || runOn<QPlainTextEdit>(focus, command);
}

} // namespace

void TAddrBook1::connectCommands()
{
    auto onButton = [this](const char* name, auto handler) {
        connect(findChild<QToolButton*>(QLatin1String(name)), &QToolButton::clicked, this, handler);
    };
    auto onAction = [this](const char* name, auto handler) {
        connect(actions_.value(QLatin1String(name)), &QAction::triggered, this, handler);
    };

    onButton("TAddrBkBtn", [this] { AddressBooksCommand(); });
    onButton("TAddrBtn", [this] { AddressesCommand(); });
    onButton("TEMailBtn", [this] { ReceiveEMailCommand(); });
    onButton("TSchdlBtn", [this] { OpenScheduleWindow(); });
    onButton("TNotesBtn", [this] { OpenNoteWindow(); });
    onButton("TPrevBtn", [this] { mdiArea_->activatePreviousSubWindow(); });
    onButton("TNextBtn", [this] { mdiArea_->activateNextSubWindow(); });
    onButton("TReptBtn", [this] { ReportCommand(QStringLiteral("A")); });
    onButton("THelpBtn", [this] { ShowHelpPage(QStringLiteral("Index.Htm")); });
    onButton("AddressPageBtn", [this] { AddressBooksCommand(); });
    onButton("SchedulePageBtn", [this] { SchedulesCommand(); });
    onButton("NotePageBtn", [this] { OpenNoteWindow(); });
    connect(CMBADDRESS, &QComboBox::activated, this, &TAddrBook1::CMBADDRESSClick);

    onAction("SelectCurrentAddressBook1", [this] { showWindow(QStringLiteral("TSelAdbk1")); });
    onAction("CreateandMaintainAddressBooks1", [this] { AddressBooksCommand(); });
    onAction("EnterandMaintainNamesandAddresses1", [this] { AddressesCommand(); });
    onAction("EnterandMaintainAddressTypes1", [this] { showWindow(QStringLiteral("TAddrType1")); });
    onAction("CreateandMaintainSchedules1", [this] { SchedulesCommand(); });
    onAction("CreateandMaintainClipNotes1", [this] { OpenNoteWindow(); });
    onAction("EnterandChangePersonalInformation1", [this] { showWindow(QStringLiteral("TUserInfo1")); });
    onAction("Exit1", [this] { close(); });
    onAction("Cut1", [] { onFocusedEditor(ClipboardCommand::Cut); });
    onAction("Copy1", [] { onFocusedEditor(ClipboardCommand::Copy); });
    onAction("Paste1", [] { onFocusedEditor(ClipboardCommand::Paste); });
    onAction("ReceiveEMail1", [this] { ReceiveEMailCommand(); });
    onAction("SendEMail1", [this] { SendEMailCommand(); });
    onAction("QuickEMailAddresses1", [this] { QuickEMailCommand(); });
    onAction("NameandAddressList1", [this] { ReportCommand(QStringLiteral("A")); });
    onAction("PrintAddressLabels1", [this] { ReportCommand(QStringLiteral("L")); });
    onAction("PrintFormLetter1", [this] { ReportCommand(QStringLiteral("F")); });
    onAction("PrintSchedule1", [this] { showWindow(QStringLiteral("TSchdRept1")); });
    onAction("PrintClipNotes1", [this] { showWindow(QStringLiteral("TNoteRept1")); });
    onAction("SetUpLabels1", [this] { showWindow(QStringLiteral("TLablRept1")); });
    onAction("SetUpFormLetter1", [this] { showWindow(QStringLiteral("TFrmLetr1")); });
    onAction("Cascade1", [this] { arrangeChildWindows(&QMdiArea::cascadeSubWindows); });
    onAction("TileHorizontally1", [this] { arrangeChildWindows(&QMdiArea::tileSubWindows); });
    onAction("TileVertically1", [this] { arrangeChildWindows(&QMdiArea::tileSubWindows); });
    onAction("ArrangeAll1", [this] { arrangeChildWindows(&QMdiArea::tileSubWindows); });
    onAction("MinimizeAll1", [this] {
        // Maximized children hand their state on to the next one activated,
        // which would undo the minimizing: bring them to normal first.
        const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList();
        for (QMdiSubWindow* w : frames) {
            if (w->isMaximized())
                w->showNormal();
        }
        for (QMdiSubWindow* w : frames)
            w->showMinimized();
    });
    onAction("SetProgramColors1", [this] { SettingsCommand(QStringLiteral("C")); });
    onAction("SetProgramOptions1", [this] { SettingsCommand(QStringLiteral("O")); });
    onAction("SetDatabasePassword1", [this] { DatabaseCommands::SetDatabasePassword(this); });
    onAction("BackUpDatabase1", [this] { DatabaseCommands::BackUpDatabase(this); });
    onAction("RestoreDatabase1", [this] { DatabaseCommands::RestoreDatabase(this); });
    onAction("HelpTableofContents1", [this] { ShowHelpPage(QStringLiteral("Index.Htm")); });
    onAction("AboutQuillery1", [this] { showWindow(QStringLiteral("TAbout1")); });

    connect(TreeView1, &QTreeWidget::itemClicked, this, &TAddrBook1::TreeView1Click);
    connect(TreeView2, &QTreeWidget::itemClicked, this, &TAddrBook1::TreeView2Click);
    connect(TreeView3, &QTreeWidget::itemClicked, this, &TAddrBook1::TreeView3Click);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &TAddrBook1::TreeView1DblClick);
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &TAddrBook1::TreeView1Expanded);
    connect(TreeView2, &QTreeWidget::itemExpanded, this, &TAddrBook1::TreeView2Expanded);
    connect(TreeView2, &QTreeWidget::itemDoubleClicked, this, &TAddrBook1::TreeView2DblClick);
    connect(TreeView3, &QTreeWidget::itemDoubleClicked, this, &TAddrBook1::TreeView3DblClick);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TAddrBook1::subWindowActivated);
}

// --- windows ---------------------------------------------------------------

void TAddrBook1::registerWindow(const QString& name, WindowFactory factory)
{
    if (!windowOrder_.contains(name))
        windowOrder_.append(name);
    windowFactories_.insert(name, std::move(factory));
}

void TAddrBook1::registerWindow(const QString& name, QWidget* window)
{
    if (!windowOrder_.contains(name))
        windowOrder_.append(name);
    windows_.insert(name, window);
}

QWidget* TAddrBook1::window(const QString& name) const
{
    if (QWidget* made = windows_.value(name))
        return made;
    const WindowFactory factory = windowFactories_.value(name);
    if (!factory)
        return nullptr;
    // Made on first use; it belongs to the main window and goes with it.
    QWidget* made = factory(const_cast<TAddrBook1*>(this));
    windows_.insert(name, made);
    return made;
}

void TAddrBook1::registerChildFactory(const QString& name, ChildFactory factory)
{
    childFactories_.insert(name, std::move(factory));
}

void TAddrBook1::showWindow(const QString& name)
{
    QWidget* w = window(name);
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

QWidget* TAddrBook1::createChild(const QString& name)
{
    const ChildFactory factory = childFactories_.value(name);
    return factory ? factory(this) : nullptr;
}

void TAddrBook1::ShowHelpPage(const QString& pageFile)
{
    help_->ShowHelpPage(pageFile);
}

// --- commands --------------------------------------------------------------

void TAddrBook1::AddressBooksCommand()
{
    showWindow(QStringLiteral("TBookMain1"));
}

void TAddrBook1::AddressesCommand()
{
    Globals().SelectedAddressName.clear();
    Globals().SelectedLastName.clear();
    Globals().SelectedFirstName.clear();
    createChild(QStringLiteral("TAddress1"));
}

QWidget* TAddrBook1::OpenAddressWindow(const QString& caption)
{
    QWidget* child = createChild(QStringLiteral("TAddress1"));
    if (child)
        child->setWindowTitle(caption);
    return child;
}

QWidget* TAddrBook1::OpenScheduleWindow()
{
    QWidget* child = createChild(QStringLiteral("TSchdDetl1"));
    if (child)
        child->setWindowTitle(QStringLiteral("Schedule - ") + Globals().CurrentSchedule);
    return child;
}

QWidget* TAddrBook1::OpenNoteWindow()
{
    QWidget* child = createChild(QStringLiteral("TNoteBook1"));
    if (child)
        child->setWindowTitle(QStringLiteral("Clip Notes - ") + Globals().CurrentNote);
    return child;
}

void TAddrBook1::ReceiveEMailCommand()
{
    Globals().EMailMode = QStringLiteral("R");
    showWindow(QStringLiteral("TEMail1"));
}

void TAddrBook1::SendEMailCommand()
{
    Globals().EMailMode = QStringLiteral("S");
    showWindow(QStringLiteral("TEMail1"));
}

void TAddrBook1::QuickEMailCommand()
{
    Globals().EMailMode = QStringLiteral("S");
    showWindow(QStringLiteral("TMailAddr1"));
}

void TAddrBook1::SchedulesCommand()
{
    showWindow(QStringLiteral("TSchdMain1"));
}

void TAddrBook1::ReportCommand(const QString& mode)
{
    Globals().AddressReportMode = mode;
    showWindow(QStringLiteral("TAddrRept1"));
}

void TAddrBook1::SettingsCommand(const QString& page)
{
    Globals().SettingsPage = page;
    showWindow(QStringLiteral("TSetConf1"));
}

// --- child windows and the window list --------------------------------------

QMdiSubWindow* TAddrBook1::addChildWindow(QWidget* child)
{
    QMdiSubWindow* frame = mdiArea_->addSubWindow(child);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A child never shrinks below the size its controls were laid out for;
    // when the frame is smaller, the frame scrolls instead of cutting it off.
    frame->setMinimumSize(frame->sizeHint());
    // Each line belongs to its own window: the frame is kept with the line.
    CMBADDRESS->addItem(child->windowTitle(), QVariant::fromValue(static_cast<QObject*>(frame)));
    connect(child, &QWidget::windowTitleChanged, this, [this, frame](const QString& title) {
        const int line = CMBADDRESS->findData(QVariant::fromValue(static_cast<QObject*>(frame)));
        if (line >= 0)
            CMBADDRESS->setItemText(line, title);
        if (mdiArea_->activeSubWindow() == frame)
            setStatusCaption(title);
    });
    connect(frame, &QObject::destroyed, this, [this, frame] { childWindowGone(frame); });
    updateRightPane();
    if (Globals().ShowWindowsMaximized)
        frame->showMaximized();
    else
        frame->show();
    return frame;
}

// Tile and cascade show every child at no less than the size its controls
// need: minimized and maximized children are restored first (a minimized one
// would stay a title bar), and where the frame has too little room the
// children overlap and the frame scrolls.
void TAddrBook1::arrangeChildWindows(void (QMdiArea::*arrangement)())
{
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList();
    for (QMdiSubWindow* frame : frames) {
        if (frame->isMinimized() || frame->isMaximized())
            frame->showNormal();
    }
    (mdiArea_->*arrangement)();
    for (QMdiSubWindow* frame : frames) {
        const QSize usable = frame->size().expandedTo(frame->minimumSize()).expandedTo(frame->minimumSizeHint());
        if (usable != frame->size())
            frame->resize(usable);
    }
}

void TAddrBook1::childWindowGone(QMdiSubWindow* frame)
{
    const int line = CMBADDRESS->findData(QVariant::fromValue(static_cast<QObject*>(frame)));
    if (line >= 0)
        CMBADDRESS->removeItem(line);
    // The status bar shows the active child's caption, never a closed one's.
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    setStatusCaption(active && active != frame ? active->windowTitle() : QString());
    updateRightPane();
}

void TAddrBook1::subWindowActivated(QMdiSubWindow* frame)
{
    mergeMenus(frame ? frame->widget() : nullptr);
    if (!frame) {
        setStatusCaption(QString()); // no child window is active any more
        return;
    }
    const int line = CMBADDRESS->findData(QVariant::fromValue(static_cast<QObject*>(frame)));
    if (line >= 0)
        CMBADDRESS->setCurrentIndex(line);
    setStatusCaption(frame->windowTitle());
}

// Below the arrangements the Window menu lists the open child windows by
// caption, the active one ticked; choosing one brings it to the front.
void TAddrBook1::fillWindowMenu()
{
    const QList<QAction*> actions = windowMenu_->actions();
    bool belowSeparator = false;
    for (QAction* action : actions) {
        if (belowSeparator) {
            windowMenu_->removeAction(action);
            action->deleteLater();
        } else if (action->objectName() == QLatin1String("WindowListSeparator")) {
            belowSeparator = true;
        }
    }
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < frames.size(); ++i) {
        QMdiSubWindow* frame = frames[i];
        // A "&" in a caption ("Name & Address - ...") is text, not an access key.
        QString caption = frame->windowTitle();
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption) : caption;
        QAction* action = windowMenu_->addAction(text);
        action->setObjectName(QStringLiteral("WindowMenuChild%1").arg(i + 1));
        action->setCheckable(true);
        action->setChecked(frame == mdiArea_->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, frame = QPointer<QMdiSubWindow>(frame)] {
            if (frame)
                mdiArea_->setActiveSubWindow(frame);
        });
    }
}

// A child's menu with the same merge group as one of the main window's menus
// takes that menu's place while the child is active.
void TAddrBook1::mergeMenus(QWidget* child)
{
    for (QAction* merged : std::as_const(mergedActions_))
        menuBar()->removeAction(merged);
    mergedActions_.clear();
    for (QMenu* menu : std::as_const(mainMenus_))
        menu->menuAction()->setVisible(true);
    if (!child)
        return;
    // The child's menus may sit in its own menu bar; only those marked with
    // a merge group take part.
    const auto childMenus = child->findChildren<QMenu*>();
    for (QMenu* childMenu : childMenus) {
        const QVariant group = childMenu->property("mergeGroup");
        if (!group.isValid())
            continue;
        for (QMenu* menu : std::as_const(mainMenus_)) {
            if (menu->property("mergeGroup") == group && menu->menuAction()->isVisible()) {
                menuBar()->insertAction(menu->menuAction(), childMenu->menuAction());
                menu->menuAction()->setVisible(false);
                mergedActions_.append(childMenu->menuAction());
                break;
            }
        }
    }
}

void TAddrBook1::CMBADDRESSClick()
{
    if (CMBADDRESS->count() == 0 || CMBADDRESS->currentIndex() < 0)
        return;
    const QString caption = CMBADDRESS->currentText();
    for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (frame->windowTitle() == caption) {
            frame->showNormal();
            if (Globals().ShowWindowsMaximized)
                frame->showMaximized();
            mdiArea_->setActiveSubWindow(frame);
            return;
        }
    }
}

void TAddrBook1::setStatusCaption(const QString& caption)
{
    statusCaption_->setText(caption);
}

void TAddrBook1::showStatusMessage(const QString& text)
{
    statusMessage_->setText(text);
    // Shown at once, at its new width: a long job reports its progress here
    // before it returns to the event loop.
    if (QLayout* layout = statusBar()->layout())
        layout->activate();
    statusBar()->repaint();
}

// --- picture area ------------------------------------------------------------

void TAddrBook1::ShowMainPicture()
{
    const QString path = Globals().MainPicturePath.trimmed();
    if (path.isEmpty() || !MainPicture->loadFile(path))
        MainPicture->clear();
    updateRightPane();
}

bool TAddrBook1::pictureAreaVisible() const
{
    return rightPane_->currentWidget() == MainPicture;
}

// The picture shows while no child window is open; children get the frame.
void TAddrBook1::updateRightPane()
{
    const bool childrenOpen = !mdiArea_->subWindowList().isEmpty();
    rightPane_->setCurrentWidget(!childrenOpen && MainPicture->hasPicture()
                                     ? static_cast<QWidget*>(MainPicture)
                                     : static_cast<QWidget*>(mdiArea_));
}

// --- clock, sizes, colours -----------------------------------------------------

void TAddrBook1::Timer1Timer()
{
    const QDateTime now = Clock::now();
    statusClock_->setText(QStringLiteral("         ") + shortDateText(now.date()) + QLatin1Char(' ')
                          + longTimeText(now.time()));
    // The panel is 150 wide, or as wide as the date and time need: the
    // window cannot be made so narrow that the clock is cut off.
    statusClock_->setMinimumWidth(qMax(150, statusClock_->sizeHint().width()));
}

namespace {

// `colors` with the list colours: a list's frame is drawn from its window
// colour, so the list colour is its window, base and button colour alike.
QPalette withListColors(QPalette colors, const TGlobals& g)
{
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        colors.setColor(role, toQColor(g.ListColor));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colors.setColor(role, toQColor(g.ListTextColor));
    return colors;
}

} // namespace

// The pages and the trees on them are many controls, so they are painted and
// given their colours directly; a style sheet there would restyle each of
// them (the trees' scroll bars and headers too) whenever the window is built
// or recoloured. Only the tab bar keeps a sheet, for the tabs' shapes.
void TAddrBook1::colorPageControl(const TGlobals& g)
{
    const QString mainText = toCss(g.MainTextColor);
    PageControl1->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: %1; color: %2; padding: 2px 5px; min-height: 16px; }\n"
                       "QTabBar::tab:selected { border: 1px solid %2; border-bottom: none; }\n"
                       "QTabBar::tab:hover { background: %3; border: 1px solid %2; }\n")
            .arg(WindowStyle::gradient(g.MainStartColor, g.MainEndColor), mainText,
                 WindowStyle::gradient(g.MainEndColor, g.MainStartColor)));
    // The strip beside the tabs and the pane take the main colour, with no
    // frame drawn round the pages.
    BackgroundFill::set(PageControl1, toQColor(g.MainStartColor), BackgroundFill::Picture::Replaced);
    const QBrush wash = WindowStyle::gradientBrush(g.MainStartColor, g.MainEndColor);
    for (int i = 0; i < PageControl1->count(); ++i)
        BackgroundFill::set(PageControl1->widget(i), wash);

    for (QLabel* label : PageControl1->findChildren<QLabel*>()) {
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, toQColor(g.MainTextColor));
        label->setPalette(colors);
    }
    // The trees take the list colours; their scroll bars keep the desktop's.
    for (QTreeWidget* tree : {TreeView1, TreeView2, TreeView3}) {
        tree->setPalette(withListColors(tree->palette(), g));
        WindowStyle::keepDesktopScrollBars(tree);
    }
}

// The toolbar is painted too, for the same reason as the pages.
void TAddrBook1::colorToolBar(const TGlobals& g)
{
    BackgroundFill::set(ToolBar1, WindowStyle::gradientBrush(g.ToolbarStartColor, g.ToolbarEndColor),
                        BackgroundFill::Picture::Replaced);
    // No frame, margin or room between the buttons (the gaps are widgets of
    // their own). The toolbar would take these from the style again only if
    // the application's style changed, which the program never does.
    ToolBar1->layout()->setContentsMargins(0, 0, 0, 0);
    ToolBar1->layout()->setSpacing(0);
    const FaceButton::Colors face{toQColor(g.ButtonStartColor), toQColor(g.ButtonEndColor),
                                  toQColor(g.ButtonTextColor)};
    for (QToolButton* button : ToolBar1->findChildren<QToolButton*>()) {
        if (auto* faceButton = qobject_cast<FaceButton*>(button))
            faceButton->setColors(face);
        else
            FaceButton::drawAsFace(button, face); // the extension button
    }
    CMBADDRESS->setPalette(withListColors(CMBADDRESS->palette(), g));
}

// Colours go on the controls they colour, never on the window as a whole:
// the secondary windows are the main window's children and would otherwise
// take them.
void TAddrBook1::ApplyColors()
{
    const TGlobals& g = Globals();
    // The splitter's colour shows only in its handle and beside the tabs. It
    // is painted there and not set as a sheet on the splitter: a sheet there
    // would restyle every window opened in the work area, at each opening,
    // and give those windows the main window's type instead of their own.
    QSplitterHandle* handle = Splitter1->handle(1);
    QPalette handleColors = handle->palette();
    handleColors.setColor(QPalette::Window, toQColor(g.MainStartColor));
    handle->setPalette(handleColors);
    handle->setAutoFillBackground(true);
    colorToolBar(g);
    // The menu bar keeps its sheet, which colours its menus' items too.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { background: %1; color: %2; }\n"
                       "QMenuBar::item { background: transparent; color: %2; padding: 2px 8px; }\n"
                       "QMenuBar::item:selected { background: %3; }\n"
                       "QMenu { background: %1; color: %2; }\n"
                       "QMenu::item:selected { background: %3; }\n")
            .arg(WindowStyle::gradient(g.ToolbarStartColor, g.ToolbarEndColor), toCss(g.ToolbarTextColor),
                 WindowStyle::gradient(g.ToolbarEndColor, g.ToolbarStartColor)));
    colorPageControl(g);
    BackgroundFill::set(statusBar(), toQColor(g.MainStartColor));
    MainPicture->setBackground(toQColor(g.MainStartColor));
    mdiArea_->setBackground(toQColor(g.MainStartColor));

    QFont windowFont = QApplication::font();
    windowFont.setBold(g.UseBoldType);
    setFont(windowFont);
    QList<QWidget*> boldFollowers{TreeView1, TreeView2, TreeView3, CMBADDRESS};
    for (QLabel* label : std::as_const(selectionLabels_))
        boldFollowers.append(label);
    for (QToolButton* button : ToolBar1->findChildren<QToolButton*>()) {
        if (!button->text().isEmpty())
            boldFollowers.append(button);
    }
    for (QWidget* w : boldFollowers)
        WindowStyle::setBold(w, g.UseBoldType);
    // The labels' room follows their type at once, not at the next event.
    SelectionPanel->layout()->activate();
    PageControl1->setMinimumWidth(PageControl1->tabBar()->sizeHint().width() + 4);
}
