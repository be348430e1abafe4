// Building the main window: menus, toolbar, selection pane, picture area and
// status bar, laid out as designed.
#include "TAddrBook1.h"
#include "FaceButton.h"
#include "FittingTreeWidget.h"

#include "BuiltinIcons.h"
#include "HelpController.h"
#include "PictureView.h"
#include "TreeIcons.h"
#include "WindowStyle.h"
#include "data/OpenWindowTable.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

TAddrBook1* theMainForm = nullptr;

struct SelectionCommand
{
    BuiltinIcons::Kind picture;
    int pictureY;
    const char* hint;
    int labelY;
    const char* label;
};

const SelectionCommand selectionCommands[] = {
    {BuiltinIcons::Kind::AddressBook, 9, "Click here to Create and Change Address Books", 66, "Address Books"},
    {BuiltinIcons::Kind::Addresses, 99, "Click Here to View Names and Addresses", 156, "Names and Addresses"},
    {BuiltinIcons::Kind::EMail, 189, "Click here to Send and Receive EMail", 246, "E-Mail"},
    {BuiltinIcons::Kind::Schedule, 279, "Click Here to Schedule Appointments", 336, "Schedules"},
    {BuiltinIcons::Kind::Note, 372, "Click here to Create and Change Clipboard Notes", 429, "Clip Notes"},
};

// A picture or label on the selection pane that runs a command when clicked.
class ClickableLabel : public QLabel
{
public:
    ClickableLabel(std::function<void()> command, QWidget* parent)
        : QLabel(parent), command_(std::move(command))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        command_();
    }

private:
    std::function<void()> command_;
};

} // namespace

TAddrBook1* MainForm()
{
    return theMainForm;
}

MainWindowServices* MainServices()
{
    return theMainForm;
}

TAddrBook1::TAddrBook1(const QString& appDir, TLoadForm1* splash)
    : appDir_(appDir), splash_(splash), treeIcons_(std::make_unique<TreeIcons>())
{
    theMainForm = this;
    setObjectName(QStringLiteral("TAddrBook1"));
    setWindowTitle(QStringLiteral("Quillery"));
    resize(800, 780); // designed size; start-up then places the window
    help_ = new HelpController(this);

    createMenus();
    createToolBar();
    createSelectionPane();
    createStatusBar();
    connectCommands();

    setLoginStep([this](const QString& path) { return BuildLoginConnection(path); });
}

TAddrBook1::~TAddrBook1()
{
    // The child windows go after the toolbar's window list and the menu bar:
    // they must not report their closing or their activation any more.
    // A closed child waiting for its deletion is no longer in the frame's
    // list, but is still there.
    mdiArea_->disconnect(this);
    for (QMdiSubWindow* frame : mdiArea_->findChildren<QMdiSubWindow*>()) {
        frame->disconnect(this);
        if (frame->widget())
            frame->widget()->disconnect(this);
    }
    setLoginStep({});
    if (theMainForm == this)
        theMainForm = nullptr;
}

void TAddrBook1::createMenus()
{
    auto action = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        actions_.insert(QLatin1String(name), a);
        return a;
    };
    auto menu = [this](const char* name, const QString& title, int group) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(QLatin1String(name));
        m->setProperty("mergeGroup", group);
        mainMenus_.append(m);
        return m;
    };

    QMenu* file = menu("File1", QStringLiteral("&File"), 0);
    action(file, "SelectCurrentAddressBook1", QStringLiteral("Select Current Address Book"));
    file->addSeparator();
    action(file, "CreateandMaintainAddressBooks1", QStringLiteral("Create and Maintain Address Books"));
    action(file, "EnterandMaintainNamesandAddresses1", QStringLiteral("Enter and Maintain Names and Addresses"));
    action(file, "EnterandMaintainAddressTypes1", QStringLiteral("Enter and Maintain Address Types"));
    file->addSeparator();
    action(file, "CreateandMaintainSchedules1", QStringLiteral("Create and Maintain Schedules"));
    action(file, "CreateandMaintainClipNotes1", QStringLiteral("Create and Maintain Clip Notes"));
    file->addSeparator();
    action(file, "EnterandChangePersonalInformation1", QStringLiteral("Enter and Change Personal Information"));
    file->addSeparator();
    action(file, "Exit1", QStringLiteral("E&xit"));

    editMenu_ = menu("Edit1", QStringLiteral("&Edit"), 1);
    cutAction_ = action(editMenu_, "Cut1", QStringLiteral("Cu&t"));
    cutAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    copyAction_ = action(editMenu_, "Copy1", QStringLiteral("&Copy"));
    copyAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    pasteAction_ = action(editMenu_, "Paste1", QStringLiteral("&Paste"));
    pasteAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));

    QMenu* mail = menu("EMail1", QStringLiteral("E&Mail"), 2);
    action(mail, "ReceiveEMail1", QStringLiteral("Receive EMail"));
    action(mail, "SendEMail1", QStringLiteral("Send EMail"));
    mail->addSeparator();
    action(mail, "QuickEMailAddresses1", QStringLiteral("Quick EMail Addresses"));

    QMenu* reports = menu("Reports1", QStringLiteral("&Reports"), 3);
    action(reports, "NameandAddressList1", QStringLiteral("Name and Address List"));
    action(reports, "PrintSchedule1", QStringLiteral("Print Schedule"));
    action(reports, "PrintClipNotes1", QStringLiteral("Print Clip Notes"));
    reports->addSeparator();
    action(reports, "SetUpLabels1", QStringLiteral("Set Up Labels"));
    action(reports, "PrintAddressLabels1", QStringLiteral("Print Address Labels"));
    reports->addSeparator();
    action(reports, "SetUpFormLetter1", QStringLiteral("Set Up Form Letter"));
    action(reports, "PrintFormLetter1", QStringLiteral("Print Form Letter"));

    QMenu* window = menu("Window1", QStringLiteral("&Window"), 5);
    action(window, "Cascade1", QStringLiteral("&Cascade"));
    action(window, "TileHorizontally1", QStringLiteral("Tile &Horizontally"));
    action(window, "TileVertically1", QStringLiteral("Tile &Vertically"));
    action(window, "ArrangeAll1", QStringLiteral("&Arrange All"));
    action(window, "MinimizeAll1", QStringLiteral("&Minimize All"));
    window->addSeparator()->setObjectName(QStringLiteral("WindowListSeparator"));
    windowMenu_ = window;
    connect(window, &QMenu::aboutToShow, this, &TAddrBook1::fillWindowMenu);

    QMenu* utilities = menu("Utilities1", QStringLiteral("&Utilities"), 5);
    action(utilities, "SetProgramColors1", QStringLiteral("Set Program Colors"));
    action(utilities, "SetProgramOptions1", QStringLiteral("Set Program Options"));
    utilities->addSeparator();
    action(utilities, "SetDatabasePassword1", QStringLiteral("Set Database Password\u2026"));
    action(utilities, "BackUpDatabase1", QStringLiteral("Back Up Database\u2026"));
    action(utilities, "RestoreDatabase1", QStringLiteral("Restore Database\u2026"));

    QMenu* helpMenu = menu("Help1", QStringLiteral("&Help"), 6);
    action(helpMenu, "HelpTableofContents1", QStringLiteral("Help Table of Contents"))
        ->setShortcut(QKeySequence(Qt::Key_F1));
    action(helpMenu, "SearchforHelp1", QStringLiteral("Search for Help"));
    helpMenu->addSeparator();
    action(helpMenu, "AboutQuillery1", QStringLiteral("About Quillery"));
}

namespace {

// The window list: as wide as the longest caption it lists in the present
// type, and never narrower, so a toolbar short of room moves its last
// buttons into its extension menu instead of cutting a caption; at least
// as wide as designed.
class WindowListBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override { return QComboBox::sizeHint().expandedTo(QSize(165, 21)); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

void TAddrBook1::createToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("Commands"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setMinimumHeight(44);

    auto button = [this](const char* name, const QString& caption, int width, const QString& hint) {
        auto* b = new FaceButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(hint);
        b->setMinimumSize(width, 25); // wider when the caption needs it
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ToolBar1->addWidget(b);
        return b;
    };
    auto separator = [this] {
        auto* gap = new QWidget(ToolBar1);
        gap->setFixedWidth(10);
        ToolBar1->addWidget(gap);
    };

    auto* leading = new QWidget(ToolBar1);
    leading->setFixedWidth(9);
    ToolBar1->addWidget(leading);
    button("TAddrBkBtn", QStringLiteral("Books"), 60, QStringLiteral("Create and Change Address Books"));
    button("TAddrBtn", QStringLiteral("Addresses"), 80, QStringLiteral("Add and Change Names and Addresses"));
    button("TEMailBtn", QStringLiteral("E-Mail"), 60, QStringLiteral("Read and Send EMail"));
    button("TSchdlBtn", QStringLiteral("Schedules"), 80, QStringLiteral("Create and Maintain Schedules"));
    button("TNotesBtn", QStringLiteral("Notes"), 60, QStringLiteral("Create and Maintain Clipboard Notes"));
    separator();
    CMBADDRESS = new WindowListBox(ToolBar1);
    CMBADDRESS->setObjectName(QStringLiteral("CMBADDRESS"));
    CMBADDRESS->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ToolBar1->addWidget(CMBADDRESS);
    separator();
    QToolButton* previous = button("TPrevBtn", QString(), 25, QStringLiteral("Previous Window"));
    previous->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    previous->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QToolButton* next = button("TNextBtn", QString(), 25, QStringLiteral("Next Window"));
    next->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    next->setToolButtonStyle(Qt::ToolButtonIconOnly);
    separator();
    button("TReptBtn", QStringLiteral("Reports"), 70, QStringLiteral("Print Reports"));
    separator();
    button("THelpBtn", QStringLiteral("Help"), 60, QStringLiteral("Help with Quillery"));
}

QWidget* TAddrBook1::createTreePage(const QString& title, QTreeWidget*& tree, QLabel*& label,
                                    const char* buttonName, const QIcon& buttonIcon)
{
    auto* page = new QWidget;
    page->setObjectName(title);
    auto* pageButton = new QToolButton(page);
    pageButton->setObjectName(QLatin1String(buttonName));
    pageButton->setMinimumSize(23, 22);
    pageButton->setIcon(buttonIcon);
    pageButton->setAutoRaise(true);
    label = new QLabel(page);
    label->setMinimumHeight(20);
    // A long name wraps instead of widening the pane or being cut short.
    label->setWordWrap(true);
    // Long item texts scroll sideways instead of being cut short.
    tree = new FittingTreeWidget(page);
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->setIconSize(QSize(16, 16));
    tree->setTextElideMode(Qt::ElideNone);

    // The button and the current name above the tree, which takes the rest
    // of the page as the pane grows.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 2, 2);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    grid->addWidget(pageButton, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(label, 0, 1);
    grid->addWidget(tree, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

void TAddrBook1::createSelectionPane()
{
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    SelectionPanel = new QWidget;
    SelectionPanel->setObjectName(QStringLiteral("SelectionPanel"));
    SelectionPanel->setAttribute(Qt::WA_StyledBackground, true);
    using Kind = BuiltinIcons::Kind;
    const std::function<void()> commands[] = {
        [this] { AddressBooksCommand(); },
        [this] { AddressesCommand(); },
        [this] { ReceiveEMailCommand(); },
        [this] { OpenScheduleWindow(); },
        [this] { OpenNoteWindow(); },
    };
    // One column, centred: each picture with its label under it, 6 pixels
    // apart as designed; the labels are at least 135 wide and grow with
    // their text.
    auto* column = new QVBoxLayout(SelectionPanel);
    column->setContentsMargins(4, 9, 4, 9);
    column->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        const SelectionCommand& c = selectionCommands[i];
        auto* picture = new ClickableLabel(commands[i], SelectionPanel);
        picture->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        picture->setMinimumSize(73, 51);
        picture->setPixmap(BuiltinIcons::commandPicture(c.picture, QSize(73, 51)));
        picture->setAlignment(Qt::AlignCenter);
        picture->setToolTip(QLatin1String(c.hint));
        auto* label = new ClickableLabel(commands[i], SelectionPanel);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setMinimumSize(135, 27);
        label->setAlignment(Qt::AlignCenter);
        label->setText(QLatin1String(c.label));
        selectionLabels_.append(label);
        if (i > 0)
            column->addSpacing(c.pictureY - selectionCommands[i - 1].labelY - 27);
        column->addWidget(picture, 0, Qt::AlignHCenter);
        column->addSpacing(c.labelY - c.pictureY - 51);
        column->addWidget(label, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    // The commands need their full height; a shorter pane scrolls.
    auto* selections = new QScrollArea;
    selections->setObjectName(QStringLiteral("SelectionsPage"));
    selections->setWidgetResizable(true);
    selections->setFrameShape(QFrame::NoFrame);
    selections->setWidget(SelectionPanel);
    PageControl1->addTab(selections, QStringLiteral("Selections"));
    PageControl1->addTab(createTreePage(QStringLiteral("AddressesPage"), TreeView1, TLabel2,
                                        "AddressPageBtn", BuiltinIcons::treeIcon(Kind::AddressBook)),
                         QStringLiteral("Addresses"));
    PageControl1->addTab(createTreePage(QStringLiteral("SchedulesPage"), TreeView2, TLabel3,
                                        "SchedulePageBtn", BuiltinIcons::treeIcon(Kind::Schedule)),
                         QStringLiteral("Schedules"));
    PageControl1->addTab(createTreePage(QStringLiteral("NotesPage"), TreeView3, TLabel4,
                                        "NotePageBtn", BuiltinIcons::treeIcon(Kind::Note)),
                         QStringLiteral("Notes"));
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView3->setObjectName(QStringLiteral("TreeView3"));
    // The labels show the current book, schedule and note once the trees
    // are filled; until then (or when the stored name is gone) they are empty.
    TLabel2->setObjectName(QStringLiteral("TLabel2"));
    TLabel3->setObjectName(QStringLiteral("TLabel3"));
    TLabel4->setObjectName(QStringLiteral("TLabel4"));

    MainPicture = new PictureView;
    MainPicture->setObjectName(QStringLiteral("MainPicture"));
    mdiArea_ = new QMdiArea;
    mdiArea_->setObjectName(QStringLiteral("MDIArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rightPane_ = new QStackedWidget;
    rightPane_->addWidget(mdiArea_);
    rightPane_->addWidget(MainPicture);

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    Splitter1->addWidget(PageControl1);
    Splitter1->addWidget(rightPane_);
    Splitter1->setStretchFactor(1, 1);
    PageControl1->tabBar()->setUsesScrollButtons(false);
    PageControl1->tabBar()->setElideMode(Qt::ElideNone);
    Splitter1->setSizes({208, 592});
    Splitter1->setCollapsible(0, false);
    setCentralWidget(Splitter1);
}

// The pane is 208 wide as designed, or wider when the desktop's font needs
// more room for the four tab captions. Run once the colours (and so the tab
// padding) are in place.
void TAddrBook1::fitSelectionPane()
{
    // The four tab captions are never cut: the pane is no narrower than they.
    PageControl1->setMinimumWidth(PageControl1->tabBar()->sizeHint().width() + 4);
    const int paneWidth = qMax(208, PageControl1->minimumWidth());
    const int total = Splitter1->width();
    Splitter1->setSizes({paneWidth, qMax(0, total - paneWidth)});
}

void TAddrBook1::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    statusClock_ = new QLabel;
    statusClock_->setObjectName(QStringLiteral("StatusPanel0"));
    statusClock_->setMinimumWidth(150);
    statusCaption_ = new QLabel;
    statusCaption_->setObjectName(QStringLiteral("StatusPanel1"));
    statusCaption_->setMinimumWidth(50);
    bar->addWidget(statusClock_);
    bar->addWidget(statusCaption_, 1);
    // Messages of other windows (where a printout was written, ...) stand at
    // the right, beside the two designed panels.
    statusMessage_ = new QLabel;
    statusMessage_->setObjectName(QStringLiteral("StatusMessage"));
    // A message may link to what it names (a printout's file): a click opens it.
    statusMessage_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    statusMessage_->setOpenExternalLinks(true);
    bar->addPermanentWidget(statusMessage_);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TAddrBook1::Timer1Timer);
    Timer1->start();
    // The clock shows from the first painting, and its panel has its width
    // before the window is laid out, not a second later.
    Timer1Timer();
}
