/*
 * Runs the window for writing, sending and receiving mail with attachments. The constructor builds
 * the toolbar, the scrolling panel and the status line, then sizes the window. Each showing by the
 * program runs FormShow, which drops an idle client whose account changed, applies colours and the
 * saved mode, fills the To list, and calls GetEMailLog and ReceiveMail. Closing, hiding by the
 * program or quitting runs FormClose once, guarded by open_, which writes the log and stops any
 * client. The To field's text and list go through RecipientRules, and eventFilter takes some keys
 * before the widgets do.
 */
#include "TEMail1.h"

#include "ClipboardMenu.h"
#include "MailClient.h"
#include "RecipientRules.h"
#include "TMailAddr1.h"
#include "EMailDialogs.h"
#include "app/TGlobals.h"
#include "mainwin/FittingTreeWidget.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/SystemColors.h"
#include "mainwin/WindowStyle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Icon-only when the caption is empty, with the hint as the accessible name so the button still
// has one; the icon comes from the parent's style, so the parent must not be null.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        QStyle::StandardPixmap picture)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(caption.isEmpty() ? hint : caption);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    return button;
}

// Right-aligned and centred vertically so each caption sits against its field in the grid's first
// column.
QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The custom policy makes a right click emit customContextMenuRequested, which buildPanel connects
// to the window's shared clipboard menu instead of the field's own menu.
QLineEdit* field(QWidget* parent, const char* name, const QString& accessible)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    f->setAccessibleName(accessible);
    f->setContextMenuPolicy(Qt::CustomContextMenu);
    return f;
}

} // namespace

TEMail1::TEMail1(QWidget* parent) : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TEMail1"));
    setWindowTitle(QStringLiteral("Send and Receive EMail with Pictures"));
    // The order matters: fitToContent measures toolBar_, Frame1 and the status bar height, so it
    // runs after all three builders, and FormCreate hides Label7 before that measuring.
    buildToolbar();
    buildPanel();
    buildStatusLine();
    FormCreate();
    fitToContent();
    // The program can end with the window still open (the main window hides
    // it, or the session ends): the log is written then as on closing.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // open_ is already false after a close or a hide by the program, so the log is not written
        // a second time at quit.
        if (open_)
            FormClose();
    });
}

TEMail1::~TEMail1() = default;

void TEMail1::setAddressWindow(TMailAddr1* window)
{
    // Not owned here; while it is null, AddrBtnClick and AddrAddBtnClick reach the address window
    // through the main window services.
    addressWindow_ = window;
}

// The designed size, or more when the font needs it to show everything.
void TEMail1::fitToContent()
{
    const QSize content = Frame1->sizeHint();
    const QSize bars(0, toolBar_->sizeHint().height() + statusBar()->sizeHint().height());
    // For a panel hint of 600x500, a toolbar of 650x30 and a status bar 20 high: (650, 500) + (0,
    // 50) + (4, 4) gives 654x554, larger than 628x463 both ways, so 654x554 is wanted.
    QSize wanted = QSize(628, 463).expandedTo(QSize(std::max(content.width(), toolBar_->sizeHint().width()), content.height())
                                              + bars + QSize(4, 4));
    // Never past the screen: the panel scrolls instead.
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
    resize(wanted);
}

void TEMail1::buildToolbar()
{
    auto* bar = new QToolBar(this);
    toolBar_ = bar;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, bar);
    RecvBtn = toolButton(bar, "RecvBtn", QStringLiteral("Receive"), QStringLiteral("Receive EMail"), QStyle::SP_ArrowDown);
    SendBtn = toolButton(bar, "SendBtn", QStringLiteral("Send"), QStringLiteral("Send EMail"), QStyle::SP_ArrowUp);
    SRModeBtn = toolButton(bar, "SRModeBtn", QStringLiteral("Mode"), QStringLiteral("Send or Receive EMail"),
                           QStyle::SP_BrowserReload);
    // Checked means Send mode; SRModeBtnClick reads the state after each click.
    SRModeBtn->setCheckable(true);
    // The caption becomes "Receive Mode" or "Send Mode": room for the longer.
    SRModeBtn->setMinimumWidth(SRModeBtn->fontMetrics().horizontalAdvance(QStringLiteral("Receive Mode")) + 16);
    ForwardBtn = toolButton(bar, "ForwardBtn", QStringLiteral("Forward"), QStringLiteral("Forward EMail"),
                            QStyle::SP_ArrowForward);
    ReplyBtn = toolButton(bar, "ReplyBtn", QStringLiteral("Reply"), QStringLiteral("Reply to EMail"), QStyle::SP_ArrowBack);
    AllToBtn = toolButton(bar, "AllToBtn", QStringLiteral("Add All"),
                          QStringLiteral("Select All EMail Addresses on the To EMail List"), QStyle::SP_DialogApplyButton);
    AddrBtn = toolButton(bar, "AddrBtn", QStringLiteral("Contacts"), QStringLiteral("EMail Address Book"),
                         QStyle::SP_FileDialogContentsView);
    AddrAddBtn = toolButton(bar, "AddrAddBtn", QStringLiteral("Add"),
                            QStringLiteral("Add this Address to EMail Address Book"), QStyle::SP_FileDialogNewFolder);
    GoBtn = toolButton(bar, "GoBtn", QStringLiteral("Go"), QStringLiteral("Go To Selected URL"), QStyle::SP_ArrowRight);
    HelpBtn = toolButton(bar, "HelpBtn", QString(), QStringLiteral("Help with EMail Window"), QStyle::SP_MessageBoxQuestion);
    // The order of this list is the order of the buttons on the bar, left to right.
    for (QToolButton* b : {RecvBtn, SendBtn, SRModeBtn, ForwardBtn, ReplyBtn, AllToBtn, AddrBtn, AddrAddBtn, GoBtn, HelpBtn})
        bar->addWidget(b);

    connect(RecvBtn, &QToolButton::clicked, this, &TEMail1::RecvBtnClick);
    connect(SendBtn, &QToolButton::clicked, this, &TEMail1::SendBtnClick);
    connect(SRModeBtn, &QToolButton::clicked, this, &TEMail1::SRModeBtnClick);
    connect(ForwardBtn, &QToolButton::clicked, this, &TEMail1::ForwardBtnClick);
    connect(ReplyBtn, &QToolButton::clicked, this, &TEMail1::ReplyBtnClick);
    connect(AllToBtn, &QToolButton::clicked, this, &TEMail1::AllToBtnClick);
    connect(AddrBtn, &QToolButton::clicked, this, &TEMail1::AddrBtnClick);
    connect(AddrAddBtn, &QToolButton::clicked, this, &TEMail1::AddrAddBtnClick);
    connect(GoBtn, &QToolButton::clicked, this, &TEMail1::GoBtnClick);
    connect(HelpBtn, &QToolButton::clicked, this, &TEMail1::HelpBtnClick);
}

void TEMail1::buildPanel()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    // Resizable, so Frame1 fills the window when there is room and scrolls when the window is
    // smaller than the frame's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    setCentralWidget(scroll);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    Frame1 = new QFrame;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    WindowStyle::markGradientPanel(Frame1);
    scroll->setWidget(Frame1);

    // As wide as its widest shown line; a long subject scrolls sideways.
    TreeView1 = new FittingTreeWidget(Frame1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setAccessibleName(QStringLiteral("Messages"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIconSize(QSize(16, 16));
    TreeView1->setMouseTracking(true);
    // Every item is one line beside a small picture: the tree measures one row, not
    // each of a mailbox's thousands when the branch opens or an item is made current.
    TreeView1->setUniformRowHeights(true);
    TreeView1->setExpandsOnDoubleClick(true);
    TreeView1->setMinimumWidth(237);
    TreeView1->setStyleSheet(QStringLiteral("QTreeWidget::item:hover { text-decoration: underline; }"));
    // Hidden by FormCreate, so it takes no room until shown.
    Label7 = new QLabel(Frame1);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    Label7->setMinimumHeight(29);
    WindowStyle::markGradientPanel(Label7);

    Label1 = label(Frame1, "Label1", QStringLiteral("To Address:"));
    CMBTOADR = new QComboBox(Frame1);
    CMBTOADR->setObjectName(QStringLiteral("CMBTOADR"));
    CMBTOADR->setEditable(true);
    // With NoInsert, Enter does not add the typed text by itself; CMBTOADRKeyPress adds it after
    // checking the list.
    CMBTOADR->setInsertPolicy(QComboBox::NoInsert);
    CMBTOADR->setAccessibleName(QStringLiteral("To Address"));
    CMBTOADR->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CMBTOADR->setMinimumContentsLength(20);
    Label2 = label(Frame1, "Label2", QStringLiteral("From Address:"));
    Text2 = field(Frame1, "Text2", QStringLiteral("From Address"));
    Label3 = label(Frame1, "Label3", QStringLiteral("Subject:"));
    Text3 = field(Frame1, "Text3", QStringLiteral("Subject"));
    Label4 = label(Frame1, "Label4", QStringLiteral("Message:"));
    Text4 = new QTextEdit(Frame1);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setAccessibleName(QStringLiteral("Message"));
    // Mail from strangers is shown as plain text: no scripts, no pictures
    // fetched from anywhere.
    Text4->setAcceptRichText(false);
    Text4->setLineWrapMode(QTextEdit::NoWrap);
    Text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setContextMenuPolicy(Qt::CustomContextMenu);
    Text4->setMinimumHeight(137);
    OpnMsgBtn = toolButton(Frame1, "OpnMsgBtn", QString(), QStringLiteral("Find Text File to Send as Message"),
                           QStyle::SP_DialogOpenButton);
    Label5 = label(Frame1, "Label5", QStringLiteral("Attachments:"));
    ListBox1 = new QListWidget(Frame1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Send and Reveive these Files"));
    ListBox1->setAccessibleName(QStringLiteral("Attachments"));
    ListBox1->setMinimumHeight(97);
    ListBox2 = new QListWidget(Frame1);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setToolTip(QStringLiteral("Send and Reveive these Files"));
    ListBox2->setAccessibleName(QStringLiteral("EMail Log"));
    ListBox2->setMinimumHeight(97);
    // The log list shares the attachment list's place and starts hidden; FormShow shows ListBox1
    // and hides ListBox2 again at each showing.
    ListBox2->hide();
    OpenAttBtn = toolButton(Frame1, "OpenAttBtn", QString(), QStringLiteral("Find Files and Add to Attachment List"),
                            QStyle::SP_FileDialogStart);
    EMLogBtn = toolButton(Frame1, "EMLogBtn", QString(), QStringLiteral("Toggle between EMail Log and Message"),
                          QStyle::SP_FileDialogDetailedView);
    CHKOMITZIP = new QCheckBox(QStringLiteral("Omit Zip File"), Frame1);
    CHKOMITZIP->setObjectName(QStringLiteral("CHKOMITZIP"));
    CHKOMITZIP->setToolTip(QStringLiteral("Omit Zip File and send Files Individually"));
    Label6 = label(Frame1, "Label6", QStringLiteral("Zip File:"));
    Text5 = field(Frame1, "Text5", QStringLiteral("Zip File"));
    Text5->setToolTip(QStringLiteral("Attachment Path - Double Click to Locate Files"));
    Text5->setMaxLength(255);
    Label1->setBuddy(CMBTOADR);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);
    Label4->setBuddy(Text4);
    Label5->setBuddy(ListBox1);
    Label6->setBuddy(Text5);

    auto* left = new QVBoxLayout;
    left->addWidget(TreeView1, 1);
    left->addWidget(Label7);
    // Column 0 holds the captions and column 1 the fields; rows 3 and 4 share spare height 3 to 2,
    // and column 1 takes all spare width.
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(CMBTOADR, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Text3, 2, 1);
    auto* messageSide = new QVBoxLayout;
    messageSide->addWidget(Label4, 0, Qt::AlignRight);
    messageSide->addWidget(OpnMsgBtn, 0, Qt::AlignRight);
    messageSide->addStretch(1);
    grid->addLayout(messageSide, 3, 0);
    grid->addWidget(Text4, 3, 1);
    auto* attachmentSide = new QVBoxLayout;
    attachmentSide->addWidget(Label5, 0, Qt::AlignRight);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addStretch(1);
    pictureButtons->addWidget(OpenAttBtn);
    pictureButtons->addWidget(EMLogBtn);
    attachmentSide->addLayout(pictureButtons);
    attachmentSide->addStretch(1);
    grid->addLayout(attachmentSide, 4, 0);
    auto* lists = new QVBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    lists->addWidget(ListBox1);
    lists->addWidget(ListBox2);
    grid->addLayout(lists, 4, 1);
    grid->addWidget(CHKOMITZIP, 5, 1);
    grid->addWidget(Label6, 6, 0);
    grid->addWidget(Text5, 6, 1);
    grid->setRowStretch(3, 3);
    grid->setRowStretch(4, 2);
    grid->setColumnStretch(1, 1);
    auto* panel = new QHBoxLayout(Frame1);
    // The left column keeps its width and the grid takes the rest.
    panel->addLayout(left, 0);
    panel->addLayout(grid, 1);

    // One menu serves the four text fields; each request maps the click point from the field's
    // coordinates to the screen.
    const ClipboardMenu clipboard = makeClipboardMenu(this);
    PopupMenu1 = clipboard.menu;
    Copy1 = clipboard.copy;
    Cut1 = clipboard.cut;
    Paste1 = clipboard.paste;
    for (QWidget* w : {static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3), static_cast<QWidget*>(Text4),
                       static_cast<QWidget*>(Text5)})
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
    connect(Copy1, &QAction::triggered, this, &TEMail1::Copy1Click);
    connect(Cut1, &QAction::triggered, this, &TEMail1::Cut1Click);
    connect(Paste1, &QAction::triggered, this, &TEMail1::Paste1Click);

    // A single click shows a message; a double click on a tree item runs the same handler as a
    // double click on the zip field.
    connect(TreeView1, &QTreeWidget::itemClicked, this, &TEMail1::ShowSelectedMessage);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TEMail1::TreeView1Change);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &TEMail1::Text5DblClick);
    // Picking an entry from the drop-down list runs RecvBtnClick, which switches to receive mode
    // and receives.
    connect(CMBTOADR, qOverload<int>(&QComboBox::activated), this, &TEMail1::RecvBtnClick);
    connect(OpnMsgBtn, &QToolButton::clicked, this, &TEMail1::OpnMsgBtnClick);
    connect(OpenAttBtn, &QToolButton::clicked, this, &TEMail1::OpenAttBtnClick);
    connect(EMLogBtn, &QToolButton::clicked, this, &TEMail1::EMLogBtnClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TEMail1::ListBox1DblClick);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TEMail1::ListBox1DblClick);
    // The filter takes Delete on the tree and both lists, Enter in the To field's editor and
    // double clicks on Text5; see eventFilter.
    for (QObject* o : {static_cast<QObject*>(TreeView1), static_cast<QObject*>(ListBox1),
                       static_cast<QObject*>(ListBox2), static_cast<QObject*>(Text5),
                       static_cast<QObject*>(CMBTOADR->lineEdit())})
        o->installEventFilter(this);

    // Tab moves down the fields in grid order, from the To field to the zip field.
    setTabOrder(CMBTOADR, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, ListBox1);
    setTabOrder(ListBox1, CHKOMITZIP);
    setTabOrder(CHKOMITZIP, Text5);
}

void TEMail1::buildStatusLine()
{
    statusText_ = new QLabel(this);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    // Plain text, so a status message holding "<" is shown as it stands, not read as markup.
    statusText_->setTextFormat(Qt::PlainText);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setMaximumWidth(160);
    progress_->hide();
    cancelButton_ = new QToolButton(this);
    cancelButton_->setObjectName(QStringLiteral("CancelMailBtn"));
    cancelButton_->setText(QStringLiteral("Cancel"));
    cancelButton_->setToolTip(QStringLiteral("Stop receiving or sending"));
    cancelButton_->hide();
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(cancelButton_);
    // Acts only while a client exists, and sets cancelled_ just as FormClose does before it
    // cancels.
    connect(cancelButton_, &QToolButton::clicked, this, [this] {
        if (client_) {
            cancelled_ = true;
            client_->cancel();
            showStatus(QStringLiteral("Cancelled."));
        }
    });
}

void TEMail1::ApplyColors()
{
    const TGlobals& g = Globals();
    WindowStyle::applySelectionColors(this, g);
    // The To field takes the list colours; the tree and the lists take them
    // from the shared sheet.
    QString sheet = styleSheet();
    sheet += QStringLiteral("QComboBox#CMBTOADR, QComboBox#CMBTOADR QLineEdit { background: %1; color: %2; }\n")
                 .arg(toCss(g.ListColor), toCss(g.ListTextColor));
    sheet += QStringLiteral("QToolBar QToolButton { background: %1; color: %2; }\n")
                 .arg(WindowStyle::buttonFace(g.ButtonStartColor, g.ButtonEndColor), toCss(g.ButtonTextColor));
    setStyleSheet(sheet);
    for (QWidget* w : {static_cast<QWidget*>(CHKOMITZIP), static_cast<QWidget*>(TreeView1),
                       static_cast<QWidget*>(CMBTOADR)})
        WindowStyle::setBold(w, g.UseBoldType);
    for (QToolButton* b : {RecvBtn, SendBtn, SRModeBtn, ForwardBtn, ReplyBtn, AllToBtn, AddrBtn, AddrAddBtn, GoBtn, HelpBtn})
        WindowStyle::setBold(b, g.UseBoldType);
    // Bold type changes text width, so the room for "Receive Mode" is measured again.
    SRModeBtn->setMinimumWidth(SRModeBtn->fontMetrics().horizontalAdvance(QStringLiteral("Receive Mode")) + 16);
    // Bold type needs more room the first time; a size the user chose stays.
    if (!sizedOnce_) {
        sizedOnce_ = true;
        fitToContent();
    }
}

// --- handlers ----------------------------------------------------------------

void TEMail1::FormCreate()
{
    Label7->hide();
}

void TEMail1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring from minimized; only
    // shows by the program run FormShow, so restoring keeps the fields as they are.
    if (!event->spontaneous())
        FormShow();
}

void TEMail1::FormShow()
{
    const TGlobals& g = Globals();
    open_ = true;
    formShowing_ = true;
    passwordDeclined_ = false;
    // An account set up or changed since the last showing is used from now on.
    if (client_ && !client_->isBusy() && readMailAccount(g.AppDir) != account_) {
        // Only an idle client is dropped, and the session flags and fetch counters are reset with
        // it so none of its state carries over to the new account.
        delete client_;
        client_ = nullptr;
        sessionOpen_ = false;
        signingOn_ = false;
        keyringRead_ = false;
        keyringProblem_.clear();
        passwordFromKeyring_ = false;
        pendingFetches_ = 0;
        fetchesToIgnore_ = 0;
    }
    ApplyColors();
    // "S" checks and "R" unchecks the mode button; any other saved mode keeps the current state.
    // SRModeBtnClick applies it either way, so Send mode clears the fields and signs on.
    if (g.EMailMode == QStringLiteral("S"))
        SRModeBtn->setChecked(true);
    else if (g.EMailMode == QStringLiteral("R"))
        SRModeBtn->setChecked(false);
    SRModeBtnClick();
    FillingTree = false;
    LogToggle = true;
    ListBox1->show();
    ListBox2->hide();
    if (!g.FromEMailAddress.trimmed().isEmpty())
        Text2->setText(g.FromEMailAddress);
    // Each saved address that is not blank and not yet listed, ignoring case, is added;
    // ChkListEMailAddr is given it in capitals.
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i) {
        const QString address = g.autoToEMail(i);
        if (!address.trimmed().isEmpty() && !ChkListEMailAddr(address.toUpper()))
            CMBTOADR->addItem(address);
    }
    GetEMailLog();
    ReceiveMail();
    AttachFilterIndex = 0;
    // formShowing_ is true only while FormShow runs.
    formShowing_ = false;
}

void TEMail1::closeEvent(QCloseEvent* event)
{
    // open_ is false when a hide by the program has already run FormClose, so a later close does
    // not repeat it.
    if (open_)
        FormClose();
    QMainWindow::closeEvent(event);
}

// Hidden by the program without being closed (the main window hides its
// secondary windows when it closes): as good as closed. A window the user
// minimizes is hidden by the window system and stays open.
void TEMail1::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous() && open_)
        FormClose();
}

void TEMail1::FormClose()
{
    // Cleared first, so a quit, closeEvent or hideEvent that follows does not run FormClose again.
    open_ = false;
    // The pending sign-on action and any password waiting to be remembered are dropped before the
    // log is built.
    afterSignOn_.clear();
    passwordToRemember_.clear();
    BuildEMailLog();
    if (client_) {
        // What still runs stops without a message box.
        cancelled_ = true;
        client_->cancel();
        client_->signOff();
        sessionOpen_ = false;
        // Fetches still outstanding when the client is cancelled are counted into
        // fetchesToIgnore_.
        fetchesToIgnore_ = pendingFetches_;
        receiving_ = false;
        FillingTree = false;
    }
}

void TEMail1::SRModeBtnClick()
{
    if (SRModeBtn->isChecked()) {
        SRModeBtn->setText(QStringLiteral("Send Mode"));
        OpenAttBtn->setEnabled(true);
        PreparetoSend();
    } else {
        // Receive mode empties the attachment list; Send mode instead clears the message fields
        // through PreparetoSend.
        ListBox1->clear();
        SRModeBtn->setText(QStringLiteral("Receive Mode"));
        OpenAttBtn->setEnabled(false);
    }
}

void TEMail1::RecvBtnClick()
{
    SRModeBtn->setText(QStringLiteral("Receive Mode"));
    // setChecked emits no clicked signal, so SRModeBtnClick does not run and ListBox1 is not
    // cleared here.
    SRModeBtn->setChecked(false);
    OpenAttBtn->setEnabled(false);
    ReceiveMail();
}

void TEMail1::PreparetoSend()
{
    const TGlobals& g = Globals();
    // The From field keeps its text when no From address is saved.
    if (!g.FromEMailAddress.trimmed().isEmpty())
        Text2->setText(g.FromEMailAddress);
    Text3->clear();
    Text4->clear();
    Text5->clear();
    CMBTOADR->setEditText(QString());
    CMBTOADR->setFocus();
    // Signs on now, so that the password is asked before the message is written.
    NewSession([] {});
}

QString TEMail1::toText() const
{
    // For the editable combo box this is the typed text, which may name several recipients
    // separated by ";".
    return CMBTOADR->currentText();
}

void TEMail1::setToText(const QString& text)
{
    CMBTOADR->setEditText(text);
}

QStringList TEMail1::toList() const
{
    QStringList list;
    for (int i = 0; i < CMBTOADR->count(); ++i)
        list << CMBTOADR->itemText(i);
    return list;
}

void TEMail1::addToList(const QString& address)
{
    // Adding an entry must not replace the text typed in the field.
    const QString text = CMBTOADR->currentText();
    // On an empty combo box addItem makes the new item current, which would put its text in the
    // field; the saved text is put back.
    CMBTOADR->addItem(address);
    CMBTOADR->setEditText(text);
}

void TEMail1::CMBTOADRKeyPress()
{
    // Enter adds the whole To text as one entry, so "a@x;b@y" is listed as one line; an empty text
    // counts as listed and adds nothing.
    if (!ChkListEMailAddr(toText().toUpper()))
        addToList(toText());
}

bool TEMail1::ChkListEMailAddr(const QString& text) const
{
    return RecipientRules::listHoldsAddress(toList(), text);
}

int TEMail1::FindRecipient(const QString& text)
{
    // Recipients is refreshed on every call. With To "a@x;B@y": "b@y" gives 2, "9999" gives the
    // count 2, "" gives 0 and "c@z" gives -1.
    Recipients = RecipientRules::cutRecipients(toText());
    if (text == QStringLiteral("9999"))
        return int(Recipients.size());
    return RecipientRules::findRecipient(Recipients, text);
}

void TEMail1::AllToBtnClick()
{
    setToText(RecipientRules::addAllRecipients(toText(), toList()));
}

void TEMail1::AddrBtnClick()
{
    // The window set by setAddressWindow is used first; otherwise the main window shows it by
    // name.
    if (addressWindow_) {
        addressWindow_->show();
        addressWindow_->raise();
    } else if (MainWindowServices* main = MainServices()) {
        main->showWindow(QStringLiteral("TMailAddr1"));
    }
}

void TEMail1::AddrAddBtnClick()
{
    // Nothing happens without received messages or with a blank From field.
    if (!client_ || client_->messages().isEmpty() || Text2->text().trimmed().isEmpty())
        return;
    AddrBtnClick();
    TMailAddr1* window = addressWindow_;
    if (!window)
        if (MainWindowServices* main = MainServices())
            window = qobject_cast<TMailAddr1*>(main->window(QStringLiteral("TMailAddr1")));
    if (!window)
        return;
    // value() gives an empty message when shownIndex_ is out of range, and the name is then set
    // empty.
    const MailMessage shown = client_->messages().value(shownIndex_);
    window->setNameText(shown.fromName);
    // The address comes from the From field as it now reads, which may have been edited, not from
    // the message.
    window->setAddressText(Text2->text());
}

void TEMail1::GoBtnClick()
{
    const QString target = Text4->textCursor().selectedText().trimmed();
    if (target.isEmpty())
        return;
    // The busy cursor is restored whether or not the opening worked.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A web address as it stands, anything else as a file name.
    const QUrl url = QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile);
    if (!QDesktopServices::openUrl(url))
        showStatus(QStringLiteral("Could not open ") + target);
    QApplication::restoreOverrideCursor();
}

void TEMail1::HelpBtnClick()
{
    if (MainWindowServices* main = MainServices())
        main->ShowHelpPage(QStringLiteral("sending_and_receiving_email.htm"));
}

void TEMail1::OpnMsgBtnClick()
{
    // The filter and its index are passed by pointer, so the last choice is kept for the next
    // dialog.
    const QString path = EMailDialogs::chooseFile(this, dialogFilter_, &dialogFilterIndex_);
    if (path.isEmpty())
        return;
    QFile file(path);
    // Text mode turns "\r\n" line ends into "\n"; the contents are read as UTF-8 and replace the
    // message.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showStatus(QStringLiteral("Could not read ") + path + QStringLiteral(": ") + file.errorString());
        return;
    }
    Text4->setPlainText(QString::fromUtf8(file.readAll()));
}

QWidget* TEMail1::focusedTextField() const
{
    // Only these four fields count; with focus in the To field or a list this gives null, and the
    // clipboard commands then do nothing.
    for (QWidget* w : {static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3), static_cast<QWidget*>(Text4),
                       static_cast<QWidget*>(Text5)})
        if (w->hasFocus())
            return w;
    return nullptr;
}

void TEMail1::Copy1Click()
{
    // Text4 is a QTextEdit, not a QLineEdit, so the cast fails for it and the second branch
    // handles it.
    if (auto* line = qobject_cast<QLineEdit*>(focusedTextField()))
        line->copy();
    else if (focusedTextField() == Text4)
        Text4->copy();
}

void TEMail1::Cut1Click()
{
    if (auto* line = qobject_cast<QLineEdit*>(focusedTextField()))
        line->cut();
    else if (focusedTextField() == Text4)
        Text4->cut();
}

void TEMail1::Paste1Click()
{
    if (auto* line = qobject_cast<QLineEdit*>(focusedTextField()))
        line->paste();
    else if (focusedTextField() == Text4)
        Text4->paste();
}

void TEMail1::setClipboardCommandsEnabled(bool enabled)
{
    for (QAction* a : {Copy1, Cut1, Paste1})
        a->setEnabled(enabled);
}

// A handled event returns true so the watched widget never sees it; Delete on any other watched
// object, and every other event, goes to the base filter.
bool TEMail1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            if (watched == TreeView1) {
                TreeView1KeyDown();
                return true;
            }
            if (watched == ListBox1) {
                ListBox1KeyDown();
                return true;
            }
            if (watched == ListBox2) {
                ListBox2KeyDown();
                return true;
            }
        }
        // The combo box's line edit is watched, not the combo box, because the editor receives the
        // keys.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == CMBTOADR->lineEdit()) {
            CMBTOADRKeyPress();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == Text5) {
        Text5DblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
