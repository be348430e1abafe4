#include "TMDIChild9.h"

#include "HelpController.h"
#include "HelpRules.h"
#include "WindowPlacement.h"
#include "SystemColors.h"
#include "WindowStyle.h"
#include "app/FilePaths.h"
#include "app/ProgramFolders.h"
#include "app/TGlobals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ToolBarWidth = 104;
constexpr int ToolBarHeight = 39;
constexpr int SearchPanelTop = 36; // the search panel opens just under the toolbar
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 25;

// The search button's pictures stay with the program, which an installed copy
// keeps apart from the user's data.
QString programPicture(const QString& appDir, const char* file)
{
    return ProgramFolders::programFile(appDir, QCoreApplication::applicationDirPath(),
                                       QStringLiteral("Bmps/") + QLatin1String(file));
}

// The page view. Pages and their pictures are opened through the program's
// case-insensitive file lookup, so a link written "Index.htm" finds
// "Index.Htm"; a page that does not exist shows a short notice instead of an
// empty view.
class HelpBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl absolute = name.isRelative() ? source().resolved(name) : name;
        if (!absolute.isLocalFile())
            return QTextBrowser::loadResource(type, name);

        const QString path = absolute.toLocalFile();
        const QString file = resolveHelpFile(path);
        if (type == QTextDocument::HtmlResource && !QFileInfo(file).isFile())
            return helpPageNotFoundHtml(path);
        return QTextBrowser::loadResource(type, QUrl::fromLocalFile(file));
    }
};

// The style's own "home" picture is a folder, which reads as "open"; when the
// desktop theme has no go-home picture, draw a small house.
QIcon homePicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x2e, 0x5c, 0x8a), 1.2));
    painter.setBrush(QColor(0xdc, 0xe8, 0xf5));
    painter.drawPolygon(QPolygonF({QPointF(1.5, 8), QPointF(8, 1.5), QPointF(14.5, 8)}));
    painter.drawRect(QRectF(3.5, 8, 9, 6.5));
    painter.setBrush(QColor(0x2e, 0x5c, 0x8a));
    painter.drawRect(QRectF(7, 10.5, 2.5, 4));
    return QIcon(picture);
}

} // namespace

TMDIChild9::TMDIChild9(HelpController* controller, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint), controller_(controller)
{
    setObjectName(QStringLiteral("TMDIChild9"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help with ..."));
    // Designed at 375,125; the stored geometry places it when it is shown.
    resize(661, 422);

    // The page fills the window; the toolbar and the search panel float over
    // it and are placed by hand, so they are not in the layout.
    WebBrowser1 = new HelpBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setFrameShape(QFrame::NoFrame);
    WebBrowser1->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);

    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFrameShape(QFrame::StyledPanel);
    ToolBar1->setAutoFillBackground(true); // stays readable over the page
    ToolBar1->setFixedSize(ToolBarWidth, ToolBarHeight);
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(5, 7, 4, 7);
    bar->setSpacing(1);
    QStyle* st = style();
    BackBtn = makeButton("BackBtn", QStringLiteral("Go Back one Page"),
                         QIcon::fromTheme(QStringLiteral("go-previous"), st->standardIcon(QStyle::SP_ArrowBack)));
    ForwardBtn = makeButton("ForwardBtn", QStringLiteral("Go Forward One Page"),
                            QIcon::fromTheme(QStringLiteral("go-next"), st->standardIcon(QStyle::SP_ArrowForward)));
    HomeBtn = makeButton("HomeBtn", QStringLiteral("Go to Home Page"),
                         QIcon::fromTheme(QStringLiteral("go-home"), homePicture()));
    SearchBtn = makeButton("SearchBtn", QStringLiteral("Search Help for Topic"),
                           QIcon::fromTheme(QStringLiteral("edit-find"),
                                            st->standardIcon(QStyle::SP_FileDialogContentsView)));
    for (QToolButton* button : {BackBtn, ForwardBtn, HomeBtn, SearchBtn})
        bar->addWidget(button);

    SearchPanel = new QFrame(this);
    SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
    SearchPanel->setFrameShape(QFrame::Panel);
    SearchPanel->setFrameShadow(QFrame::Raised);
    SearchPanel->setAutoFillBackground(true);
    SearchPanel->move(0, SearchPanelTop);
    // Only the panel's border is free of controls; that is where it is taken
    // hold of to drag it.
    SearchPanel->setCursor(Qt::SizeAllCursor);
    SearchPanel->installEventFilter(this);

    SearchCombo = new QComboBox(SearchPanel);
    SearchCombo->setObjectName(QStringLiteral("SearchCombo"));
    SearchCombo->setEditable(true);
    // Enter puts the typed text into the drop-down list (once).
    SearchCombo->setInsertPolicy(QComboBox::InsertAtBottom);
    SearchCombo->setMinimumWidth(205);
    SearchCombo->setAccessibleName(QStringLiteral("Search Help Topics"));
    SearchCombo->setCursor(Qt::ArrowCursor); // not the panel's drag cursor

    TopicList = new QListWidget(SearchPanel);
    TopicList->setObjectName(QStringLiteral("TopicList"));
    TopicList->setAccessibleName(QStringLiteral("Help Topics"));
    TopicList->setCursor(Qt::ArrowCursor);
    for (const HelpTopic& topic : helpTopics()) {
        // Most captions are wider than the list: the tip shows them whole.
        auto* item = new QListWidgetItem(QString::fromLatin1(topic.caption), TopicList);
        item->setToolTip(item->text());
    }
    // The entry over the topic list; the panel keeps its designed 211 x 277,
    // or more when the type needs it, wherever it is dragged.
    auto* column = new QVBoxLayout(SearchPanel);
    column->setContentsMargins(2, 5, 2, 2); // inside the panel's 1-pixel border
    column->setSpacing(3);
    column->addWidget(SearchCombo);
    column->addWidget(TopicList, 1);
    fitSearchPanel();
    SearchPanel->hide();
    WindowStyle::onSettingsApplied(this, [this] {
        colorLists();
        WindowStyle::setBold(SearchPanel, Globals().UseBoldType);
        fitSearchPanel();
    });

    // The toolbar keeps clear of the page's scroll bar, which comes and goes
    // with the page's length: follow the page area's size.
    WebBrowser1->viewport()->installEventFilter(this);

    connect(WebBrowser1, &QTextBrowser::sourceChanged, this, &TMDIChild9::WebBrowser1SourceChanged);
    connect(BackBtn, &QToolButton::clicked, this, &TMDIChild9::BackBtnClick);
    connect(ForwardBtn, &QToolButton::clicked, this, &TMDIChild9::ForwardBtnClick);
    connect(HomeBtn, &QToolButton::clicked, this, &TMDIChild9::HomeBtnClick);
    connect(SearchBtn, &QToolButton::clicked, this, &TMDIChild9::SearchBtnClick);
    connect(SearchCombo, &QComboBox::editTextChanged, this, &TMDIChild9::SearchComboChange);
    connect(TopicList, &QListWidget::itemDoubleClicked, this, &TMDIChild9::TopicListDblClick);
}

TMDIChild9::~TMDIChild9()
{
    // Also when the main window takes the viewer with it without a close.
    Globals().HelpWindowOpen = false;
}

QToolButton* TMDIChild9::makeButton(const char* name, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFixedSize(ButtonWidth, ButtonHeight);
    return button;
}

// --- window events ---------------------------------------------------------

void TMDIChild9::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
    QWidget::showEvent(event);
}

void TMDIChild9::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TMDIChild9::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TMDIChild9::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TMDIChild9::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == WebBrowser1->viewport()) {
        if (event->type() == QEvent::Resize)
            FormResize();
        return false;
    }
    if (watched == SearchPanel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                SearchPanelMouseDown();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (draggingPanel_) {
                SearchPanelMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (draggingPanel_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                SearchPanelMouseUp(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- handlers --------------------------------------------------------------

void TMDIChild9::FormShow()
{
    TGlobals& g = Globals();
    NewPage();
    setWindowTitle(helpCaption(g.HelpPagePath));

    correctHelpGeometry(g);
    // The stored values are the frame's; a viewer taller or wider than the
    // screen (the default is 1400 high) is shrunk and moved onto it.
    WindowPlacement::placeFrame(this, QRect(g.HelpLeft, g.HelpTop, g.HelpWidth, g.HelpHeight));
    g.HelpWindowOpen = true;

    SearchPanel->hide();
    // The search button shows the picture that goes with a hidden panel.
    setButtonPicture(SearchBtn, programPicture(g.AppDir, "search16_h.bmp"));
    const auto& topics = helpTopics();
    for (int i = 0; i < HelpTopicCount; ++i)
        TopicList->item(i)->setData(Qt::UserRole, QString::fromLatin1(topics[i].pageFile));
    colorLists();
    WindowStyle::setBold(SearchPanel, g.UseBoldType);
    fitSearchPanel();
}

// The panel's designed 211 x 277, or more when the type needs it, but no
// further than the window's edges: in a small viewer the topic list is
// shorter and scrolls.
void TMDIChild9::fitSearchPanel()
{
    SearchPanel->layout()->activate();
    const QSize least = SearchPanel->minimumSizeHint();
    // The window is never smaller than what floats over its page.
    setMinimumSize(std::max(ToolBar1->width() + 10, least.width()), SearchPanelTop + least.height());
    // A panel that would reach past the window's edge comes back inside.
    SearchPanel->move(std::clamp(SearchPanel->x(), 0, std::max(0, width() - least.width())),
                      std::clamp(SearchPanel->y(), 0, std::max(0, height() - least.height())));
    const QSize room(width() - SearchPanel->x(), height() - SearchPanel->y());
    const QSize wanted = QSize(211, 277).expandedTo(least);
    SearchPanel->resize(std::max(least.width(), std::min(wanted.width(), room.width())),
                        std::max(least.height(), std::min(wanted.height(), room.height())));
}

void TMDIChild9::FormActivate()
{
    showRequestedPage();
}

void TMDIChild9::showRequestedPage()
{
    if (controller_ && Globals().HelpPagePath != controller_->ShownPage)
        NewPage();
}

void TMDIChild9::NewPage()
{
    if (!controller_)
        return;
    const QString path = Globals().HelpPagePath;
    // The browser reports the finished navigation before setSource returns,
    // and what it reports is what ShownPage ends up holding.
    controller_->ShownPage = path;
    WebBrowser1->setSource(QUrl::fromLocalFile(path));
}

void TMDIChild9::WebBrowser1SourceChanged(const QUrl& url)
{
    if (!controller_)
        return;
    controller_->ShownPage = url.isLocalFile() ? url.toLocalFile() : url.toString();
}

void TMDIChild9::FormResize()
{
    // The right edge of the page area: the window's right edge, or the left
    // of the page's scroll bar while it shows.
    const QWidget* page = WebBrowser1->viewport();
    const int pageRight = page->mapTo(this, QPoint(page->width(), 0)).x();
    ToolBar1->move(helpToolBarLeft(pageRight, ToolBar1->width()), 0);
    ToolBar1->raise();
    fitSearchPanel();
}

void TMDIChild9::FormClose()
{
    TGlobals& g = Globals();
    const QRect frame = WindowPlacement::frameOf(this);
    g.HelpLeft = frame.x();
    g.HelpTop = frame.y();
    g.HelpHeight = frame.height();
    g.HelpWidth = frame.width();
    g.HelpWindowOpen = false;
}

// A step with nowhere to go does nothing.
void TMDIChild9::BackBtnClick()
{
    WebBrowser1->backward();
}

void TMDIChild9::ForwardBtnClick()
{
    WebBrowser1->forward();
}

// The request loads the page at once, as the viewer's activation would, so
// home works even when the viewer already has the focus (the window system
// sends no activation then).
void TMDIChild9::HomeBtnClick()
{
    if (!controller_)
        return;
    controller_->ShowHelpPage(QStringLiteral("Index.htm"));
}

void TMDIChild9::SearchBtnClick()
{
    const QString appDir = Globals().AppDir;
    if (!SearchPanel->isHidden()) {
        SearchPanel->hide();
        setButtonPicture(SearchBtn, programPicture(appDir, "search16_h.bmp"));
    } else {
        fitSearchPanel();
        SearchPanel->show();
        SearchPanel->raise();
        SearchCombo->setFocus();
        setButtonPicture(SearchBtn, programPicture(appDir, "Undo.bmp"));
    }
}

// A picture that cannot be loaded leaves the button as it was.
void TMDIChild9::setButtonPicture(QToolButton* button, const QString& bmpFile)
{
    const QPixmap picture(bmpFile);
    if (!picture.isNull())
        button->setIcon(QIcon(picture));
}

void TMDIChild9::SearchComboChange(const QString& text)
{
    const int topic = firstTopicWithPrefix(text);
    if (topic < 0)
        return;
    TopicList->setCurrentRow(topic);
    TopicList->scrollToItem(TopicList->item(topic));
}

void TMDIChild9::TopicListDblClick()
{
    const QListWidgetItem* item = TopicList->currentItem();
    if (!controller_ || !item || !item->isSelected())
        return;
    // Loads at once, as for the home button.
    controller_->ShowHelpPage(item->data(Qt::UserRole).toString().trimmed());
}

void TMDIChild9::SearchPanelMouseDown()
{
    draggingPanel_ = true;
    SearchPanel->setCursor(Qt::DragMoveCursor);
}

void TMDIChild9::SearchPanelMouseMove(const QPoint& globalPos)
{
    SearchPanel->setCursor(isOnPage(mapFromGlobal(globalPos)) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TMDIChild9::SearchPanelMouseUp(const QPoint& globalPos)
{
    draggingPanel_ = false;
    SearchPanel->setCursor(Qt::SizeAllCursor);
    const QPoint point = mapFromGlobal(globalPos);
    if (isOnPage(point))
        WebBrowser1DragDrop(point);
}

// The panel's top left goes where it was dropped.
void TMDIChild9::WebBrowser1DragDrop(const QPoint& point)
{
    SearchPanel->move(point);
    fitSearchPanel();
}

// True when `windowPoint` lies on the page itself, not on the toolbar, the
// panel or outside the window.
bool TMDIChild9::isOnPage(const QPoint& windowPoint) const
{
    const QWidget* target = childAt(windowPoint);
    return target && (target == WebBrowser1 || WebBrowser1->isAncestorOf(target));
}

void TMDIChild9::colorLists()
{
    const TGlobals& g = Globals();
    const QString sheet = QStringLiteral("background-color: %1; color: %2;")
                              .arg(toCss(g.ListColor), toCss(g.ListTextColor));
    TopicList->setStyleSheet(sheet);
    SearchCombo->setStyleSheet(sheet);
}
