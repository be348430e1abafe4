#include "TSetConf1.h"

#include "ColorBox.h"
#include "SettingsFiles.h"
#include "SystemColors.h"
#include "TAddrBook1.h"
#include "DialogLayout.h"
#include "WindowPlacement.h"
#include "WindowStyle.h"
#include "email/MailAccountPage.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace {

// Where each box sits and which colour it edits, in box-number order.
struct BoxPlace
{
    const char* name;
    int row;    // 0 to 7, top to bottom
    int column; // 0 start, 1 end, 2 text
    TColor TGlobals::*field;
};

constexpr std::array<BoxPlace, TSetConf1::ColorBoxCount> kBoxes{{
    {"BText1", 0, 0, &TGlobals::MainStartColor},
    {"BText2", 1, 0, &TGlobals::ToolbarStartColor},
    {"BText3", 2, 0, &TGlobals::ListColor},
    {"BText4", 3, 0, &TGlobals::EntryColor},
    {"BText5", 4, 0, &TGlobals::DisplayColor},
    {"BText6", 5, 0, &TGlobals::SelectionStartColor},
    {"BText7", 6, 0, &TGlobals::TipsStartColor},
    {"BText8", 7, 0, &TGlobals::ButtonStartColor},
    {"EText1", 0, 1, &TGlobals::MainEndColor},
    {"EText2", 1, 1, &TGlobals::ToolbarEndColor},
    {"EText3", 5, 1, &TGlobals::SelectionEndColor},
    {"EText4", 6, 1, &TGlobals::TipsEndColor},
    {"EText5", 7, 1, &TGlobals::ButtonEndColor},
    {"TText1", 0, 2, &TGlobals::MainTextColor},
    {"TText2", 1, 2, &TGlobals::ToolbarTextColor},
    {"TText3", 2, 2, &TGlobals::ListTextColor},
    {"TText4", 3, 2, &TGlobals::EntryTextColor},
    {"TText5", 4, 2, &TGlobals::DisplayTextColor},
    {"TText6", 5, 2, &TGlobals::SelectionTextColor},
    {"TText7", 6, 2, &TGlobals::TipsTextColor},
    {"TText8", 7, 2, &TGlobals::ButtonTextColor},
}};

// The label text has no blank between "and" and "Text" on the button row;
// that is how the window has always read.
constexpr std::array<const char*, 8> kRowLabels{
    "Set Main Window Background and Text Color:",
    "Set Toolbar Background and Text Color:",
    "Set List Boxes Background and Text Color:",
    "Set Entry Fields Background and Text Color:",
    "Set Display Fields Background and Text Color:",
    "Set Selection Window Colors:",
    "Set Quick Tips Window Colors:",
    "Set Button Background andText Color:",
};

constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 21;
constexpr int kColumnStep = 45; // from one box column to the next
constexpr int kRowStep = 24;
constexpr int kCheckHeight = 21; // a check box's designed height

const QString kHeadingText = QStringLiteral("Start           End        Text");

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

// An entry `width` wide or wider, named for screen readers after its label.
QLineEdit* makeEntry(QWidget* parent, const QString& name, int width, const QString& accessibleName,
                     const QString& hint = {})
{
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(name);
    entry->setMinimumWidth(width);
    entry->setAccessibleName(accessibleName);
    if (!hint.isEmpty())
        entry->setToolTip(hint);
    return entry;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QLatin1String(name));
    check->setMinimumHeight(kCheckHeight);
    if (!hint.isEmpty())
        check->setToolTip(hint);
    return check;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}

// The heading's words stand over the three box columns. Its blanks were set
// for a narrow dialog font; with the desktop's font they run wider, so the
// word spacing is trimmed until "End" is centred over the end column.
void alignColumnHeading(QLabel* heading)
{
    const QString text = heading->text();
    const QString beforeEnd = text.left(text.indexOf(QStringLiteral("End")));
    QFont font = heading->font();
    font.setWordSpacing(0);
    const qreal plain = QFontMetricsF(font).horizontalAdvance(beforeEnd);
    // The font applies the spacing per word gap, not per blank; measure how
    // often it counts up to "End".
    QFont probe = font;
    probe.setWordSpacing(1);
    const qreal perPixel = QFontMetricsF(probe).horizontalAdvance(beforeEnd) - plain;
    if (perPixel > 0) {
        const qreal endWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("End"));
        const qreal endStart = kColumnStep + (kBoxWidth - endWidth) / 2;
        const qreal startWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Start"));
        // Never so tight that "Start" and "End" touch.
        const qreal spacing = std::max(endStart, startWidth + 4) - plain;
        font.setWordSpacing(spacing / perPixel);
    }
    heading->setFont(font);
}

// A page of the tab control scrolls its controls when the dialog is smaller than
// they are (large type on a small screen); it asks for the room of all of them,
// so that the dialog opens showing everything wherever the screen allows it, and
// for the width of a scroll bar beside them, so that a page too tall for the
// screen scrolls down only, never sideways as well.
class PageScroller : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        return widget()->sizeHint() + QSize(frame + bar, frame);
    }
};

// The page `name` of the tab control and the panel its controls go on, named
// after it ("ColorPage" holds "ColorPanel").
QScrollArea* makeScrollingPage(const QString& name, QWidget** panel)
{
    auto* page = new PageScroller;
    page->setObjectName(name);
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    // Only a frame around the controls: Tab goes from control to control.
    page->setFocusPolicy(Qt::NoFocus);
    *panel = new QWidget;
    (*panel)->setObjectName(QString(name).replace(QStringLiteral("Page"), QStringLiteral("Panel")));
    WindowStyle::markGradientPanel(*panel);
    page->setWidget(*panel);
    return page;
}

std::optional<QColor> askColor(QWidget* parent, const QColor& preset)
{
    const QColor picked = QColorDialog::getColor(preset, parent);
    if (!picked.isValid())
        return std::nullopt;
    return picked;
}

std::optional<QString> askPicture(QWidget* parent, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, QStringLiteral("Open"), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

const QString TSetConf1::PictureFilter =
    QStringLiteral("JPeg Files (*.jpg *.Jpeg);;Bitmaps Files (*.Bmp);;Meta Files (*.emf *.wmf)");
const QString TSetConf1::PictureSuffix = QStringLiteral("jpg");

TColor TGlobals::*colorBoxField(int boxNumber)
{
    Q_ASSERT(boxNumber >= 1 && boxNumber <= TSetConf1::ColorBoxCount);
    return kBoxes[static_cast<std::size_t>(boxNumber - 1)].field;
}

TSetConf1::TSetConf1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TSetConf1"));
    setWindowTitle(QStringLiteral("Set Quillery Options"));
    move(297, 75);
    WindowPlacement::keepInsideScreen(this);
    setModal(false);

    colorPicker = [this](const QColor& preset) { return askColor(this, preset); };
    pictureChooser = [this](const QString& filter, const QString& suffix) {
        return askPicture(this, filter, suffix);
    };

    SettingsPageControl = new QTabWidget(this);
    // Not "PageControl1": the main window's page control has that name, and
    // its style rules would reach this one whenever the dialog is its child.
    SettingsPageControl->setObjectName(QStringLiteral("SettingsPageControl"));
    // Without hover tracking the tab under the mouse would not light up.
    SettingsPageControl->tabBar()->setAttribute(Qt::WA_Hover, true);
    // The pages scroll, the tab captions never: the dialog is at least as wide as the three.
    SettingsPageControl->tabBar()->setUsesScrollButtons(false);
    SettingsPageControl->tabBar()->setElideMode(Qt::ElideNone);

    ColorPage = makeScrollingPage(QStringLiteral("ColorPage"), &colorPanel_);
    OptionsPage = makeScrollingPage(QStringLiteral("OptionsPage"), &optionsPanel_);
    EMailPage = makeScrollingPage(QStringLiteral("EMailPage"), &eMailPanel_);
    SettingsPageControl->addTab(ColorPage, QStringLiteral("Set Window Colors"));
    SettingsPageControl->addTab(OptionsPage, QStringLiteral("Set Program Options"));
    SettingsPageControl->addTab(EMailPage, QStringLiteral("Email Settings"));

    buildColorPage();
    buildOptionsPage();
    buildEMailPage();

    OKBtn = makeButton(this, "OKBtn", QStringLiteral("OK"), QStringLiteral("Set Program Colors and Options"));
    CancelBtn = makeButton(this, "CancelBtn", QStringLiteral("Cancel"),
                           QStringLiteral("Close Program Color and Option Setting Window"));
    HelpBtn = makeButton(this, "HelpBtn", QStringLiteral("Help"),
                         QStringLiteral("Help with Program Color and Option Setting Window"));
    // Enter in an entry must not confirm the whole dialog by accident.
    for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn})
        button->setAutoDefault(false);

    // The pages above, the three buttons spread along the bottom.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 14);
    column->setSpacing(14);
    column->addWidget(SettingsPageControl, 1);
    column->addLayout(DialogLayout::spreadButtons({OKBtn, CancelBtn, HelpBtn}, 15));
    DialogLayout::startAtDesignedSize(this, QSize(395, 390));

    connect(OKBtn, &QPushButton::clicked, this, &TSetConf1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSetConf1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TSetConf1::HelpBtnClick);
    // finished() comes however the dialog closes: OK, Cancel, Escape or the frame.
    connect(this, &QDialog::finished, this, &TSetConf1::FormClose);
}

// A grid: the row labels right-aligned against the three columns of colour
// boxes (start, end, text) under the underlined heading, then the two check
// boxes. The labels take the width their text needs.
void TSetConf1::buildColorPage()
{
    auto* grid = new QGridLayout(colorPanel_);
    grid->setContentsMargins(2, 8, 10, 8);
    grid->setHorizontalSpacing(kColumnStep - kBoxWidth);
    grid->setVerticalSpacing(kRowStep - kBoxHeight);

    ColorHeading = makeLabel(colorPanel_, QStringLiteral("ColorHeading"), kHeadingText);
    QFont underlined = ColorHeading->font();
    underlined.setUnderline(true);
    ColorHeading->setFont(underlined);
    grid->addWidget(ColorHeading, 0, 1, 1, 3);

    for (int row = 0; row < static_cast<int>(kRowLabels.size()); ++row) {
        QLabel* label = makeLabel(colorPanel_, QStringLiteral("ColorLabel%1").arg(row + 1),
                                  QString::fromLatin1(kRowLabels[static_cast<std::size_t>(row)]),
                                  Qt::AlignRight | Qt::AlignVCenter);
        colorLabels_.append(label);
        grid->addWidget(label, row + 1, 0);
    }

    for (int number = 1; number <= ColorBoxCount; ++number) {
        const BoxPlace& place = kBoxes[static_cast<std::size_t>(number - 1)];
        auto* box = new ColorBox(colorPanel_);
        box->setObjectName(QLatin1String(place.name));
        box->setMinimumSize(kBoxWidth, kBoxHeight);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A swatch is named after its row and column for screen readers;
        // the row label stands beside it.
        box->setAccessibleName(colorLabels_.at(place.row)->text().chopped(1) + QLatin1Char(' ')
                               + QLatin1String(std::array{"Start", "End", "Text"}[std::size_t(place.column)]));
        grid->addWidget(box, place.row + 1, place.column + 1);
        connect(box, &ColorBox::doubleClicked, this, [this, number] { ColorBoxDblClick(number); });
        colorBoxes_.append(box);
    }
    const int checksRow = static_cast<int>(kRowLabels.size()) + 1;
    grid->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed), checksRow, 0);

    CHKBOLD = makeCheck(colorPanel_, "CHKBOLD", QStringLiteral("Use Bold Type on Program Text"));
    CHKGRID = makeCheck(colorPanel_, "CHKGRID", QStringLiteral("Use Grid Lines on Lists"));
    auto* checks = new QVBoxLayout;
    checks->setContentsMargins(38, 0, 0, 0);
    checks->setSpacing(5);
    checks->addWidget(CHKBOLD);
    checks->addWidget(CHKGRID);
    grid->addLayout(checks, checksRow + 1, 0, 1, 4);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), checksRow + 2, 0);
    grid->setRowStretch(checksRow + 2, 1);
    grid->setColumnStretch(0, 1);
}

// Each label stands above its entry, then the three check boxes. Further
// options go at the end of the column (optionsColumn_).
void TSetConf1::buildOptionsPage()
{
    struct Row
    {
        const char* name;
        const char* label;
        const char* hint;
        QLineEdit** entry;
    };
    const Row rows[] = {
        {"Text1", "Start Up Address Book:", "Enter Start Up Address Book", &Text1},
        {"Text2", "Start Up Schedule:", "Enter Start Up Schedule", &Text2},
        {"Text3", "Main Window Picture:", "Enter Main Window Picture", &Text3},
    };
    optionsColumn_ = new QVBoxLayout(optionsPanel_);
    optionsColumn_->setContentsMargins(24, 12, 24, 12);
    optionsColumn_->setSpacing(0);
    for (const Row& row : rows) {
        const QString name = QLatin1String(row.name);
        const QString caption = QString::fromLatin1(row.label);
        QLabel* label = makeLabel(optionsPanel_, name + QStringLiteral("Label"), caption);
        *row.entry = makeEntry(optionsPanel_, name, 256, caption.chopped(1), QString::fromLatin1(row.hint));
        label->setBuddy(*row.entry);
        optionsColumn_->addWidget(label);
        optionsColumn_->addWidget(*row.entry, 0, Qt::AlignLeft);
        optionsColumn_->addSpacing(9);
    }
    Text3->installEventFilter(this);
    optionsColumn_->addSpacing(7);

    CHKHTML = makeCheck(optionsPanel_, "CHKHTML", QStringLiteral("Display HTML or DOC Source"),
                        QStringLiteral("Display HTML or DOC Source instead of HTML Page or Document itself."));
    CHKWINMAX = makeCheck(optionsPanel_, "CHKWINMAX", QStringLiteral("Show Web Page Windows Maximized"),
                          QStringLiteral("Show Names and Address Windows Maximized"));
    CHKSTARTTIPS = makeCheck(optionsPanel_, "CHKSTARTTIPS", QStringLiteral("Show Quick Tips when program starts."),
                             QStringLiteral("Enter or Double Click to Locate Picture (JPG) Path"));
    for (QCheckBox* check : {CHKHTML, CHKWINMAX, CHKSTARTTIPS}) {
        optionsColumn_->addWidget(check);
        optionsColumn_->addSpacing(5);
    }

    // The main window's command of the same name, which closes the windows
    // showing records before the file is converted.
    auto* passwordButton = new QPushButton(QStringLiteral("Set Database Password\u2026"), optionsPanel_);
    passwordButton->setObjectName(QStringLiteral("DBPasswordBtn"));
    passwordButton->setToolTip(QStringLiteral("Set, change or remove the password of the database file"));
    optionsColumn_->addWidget(passwordButton, 0, Qt::AlignLeft);
    connect(passwordButton, &QPushButton::clicked, this, [] {
        if (MainWindowServices* main = MainServices())
            if (auto* action = main->mainWidget()->findChild<QAction*>(QStringLiteral("SetDatabasePassword1")))
                action->trigger();
    });
    optionsColumn_->addStretch(1);
}

// The sender's address above, then the ten addresses filled in for new
// messages in two columns of five, each with its number beside it.
void TSetConf1::buildEMailPage()
{
    auto* column = new QVBoxLayout(eMailPanel_);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);

    QLabel* fromLabel =
        makeLabel(eMailPanel_, QStringLiteral("FREMail1Label"), QStringLiteral("From EMail Address:"));
    FREMail1 = makeEntry(eMailPanel_, QStringLiteral("FREMail1"), 356, QStringLiteral("From EMail Address"),
                         QStringLiteral("Enter From EMail Address"));
    fromLabel->setBuddy(FREMail1);
    column->addWidget(fromLabel);
    column->addWidget(FREMail1);
    column->addSpacing(15);

    QLabel* toLabel = makeLabel(eMailPanel_, QStringLiteral("ToEMailLabel"), QStringLiteral("To EMail Address:"));
    column->addWidget(toLabel);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(5);
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i) {
        const int side = i / 5;
        const int row = i % 5;
        QLineEdit* entry = makeEntry(eMailPanel_, QStringLiteral("ToEMail%1").arg(i + 1), 150,
                                     QStringLiteral("To EMail Address %1").arg(i + 1));
        QLabel* number = makeLabel(eMailPanel_, QStringLiteral("ToEMail%1Label").arg(i + 1), QString::number(i + 1),
                                   Qt::AlignRight | Qt::AlignVCenter);
        number->setBuddy(entry);
        grid->addWidget(number, row, side * 2);
        grid->addWidget(entry, row, side * 2 + 1);
        toEMail_.append(entry);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    toEMail_.first()->setToolTip(QStringLiteral("Enter To EMail Address to Auto Fill"));
    toLabel->setBuddy(toEMail_.first());
    column->addSpacing(15);
    MailAccount1 = new MailAccountPage(eMailPanel_);
    column->addWidget(MailAccount1);
    column->addStretch(1);
}

ColorBox* TSetConf1::colorBox(int boxNumber) const
{
    if (boxNumber < 1 || boxNumber > ColorBoxCount)
        return nullptr;
    return colorBoxes_.at(boxNumber - 1);
}

void TSetConf1::GetTextColors()
{
    const TGlobals& g = Globals();
    for (int number = 1; number <= ColorBoxCount; ++number)
        colorBox(number)->setColor(g.*colorBoxField(number));
}

void TSetConf1::SetTextColors()
{
    TGlobals& g = Globals();
    for (int number = 1; number <= ColorBoxCount; ++number)
        g.*colorBoxField(number) = colorBox(number)->color();
}

void TSetConf1::GetOptions()
{
    const TGlobals& g = Globals();
    Text1->setText(g.CurrentAddressBook);
    Text2->setText(g.StartupSchedule);
    Text3->setText(g.MainPicturePath);
    FREMail1->setText(g.FromEMailAddress);
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
        toEMail_.at(i)->setText(g.autoToEMail(i));
    MailAccount1->load(g.AppDir);
    CHKBOLD->setChecked(g.UseBoldType);
    CHKGRID->setChecked(g.UseGridLines);
    CHKHTML->setChecked(g.ShowHtmlSource);
    CHKWINMAX->setChecked(g.ShowWindowsMaximized);
    CHKSTARTTIPS->setChecked(g.ShowTipsAtStart);
}

void TSetConf1::SetOptions()
{
    TGlobals& g = Globals();
    g.CurrentAddressBook = Text1->text();
    g.StartupSchedule = Text2->text();
    g.MainPicturePath = Text3->text();
    g.FromEMailAddress = FREMail1->text();
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
        g.autoToEMail(i) = toEMail_.at(i)->text();
    g.UseBoldType = CHKBOLD->isChecked();
    g.UseGridLines = CHKGRID->isChecked();
    g.ShowWindowsMaximized = CHKWINMAX->isChecked();
    g.ShowTipsAtStart = CHKSTARTTIPS->isChecked();
    // "Display HTML or DOC Source" is shown only; nothing reads it.
}

void TSetConf1::GetColor(int boxNumber)
{
    ColorBox* box = colorBox(boxNumber);
    if (!box || !colorPicker)
        return;
    if (const std::optional<QColor> picked = colorPicker(toQColor(box->color())))
        box->setColor(fromQColor(*picked));
}

void TSetConf1::showEvent(QShowEvent* event)
{
    // A restore from minimized is a show from the window system; it must not
    // throw away what the user has changed so far.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TSetConf1::FormShow()
{
    const TGlobals& g = Globals();
    GetTextColors();
    GetOptions();
    if (g.SettingsPage == QLatin1String("C"))
        SettingsPageControl->setCurrentWidget(ColorPage);
    else if (g.SettingsPage == QLatin1String("O"))
        SettingsPageControl->setCurrentWidget(OptionsPage);

    // The button captions take ButtonTextColor through the window's sheet.
    WindowStyle::applySelectionColors(this, g);
    SettingsPageControl->setStyleSheet(
        WindowStyle::tabSheet(g.SelectionStartColor, g.SelectionEndColor, g.SelectionTextColor));
    // The tab captions stay in normal type: in bold the three would not fit
    // side by side, and bold type is for labels, entries, lists and buttons.
    WindowStyle::setBold(SettingsPageControl->tabBar(), false);
    // A check box keeps its designed height, or more when its type needs it: a fixed
    // minimum height would let a page made small squeeze large type.
    for (QCheckBox* check : {CHKBOLD, CHKGRID, CHKHTML, CHKWINMAX, CHKSTARTTIPS})
        check->setMinimumHeight(std::max(kCheckHeight, check->minimumSizeHint().height()));
    alignColumnHeading(ColorHeading);
    DialogLayout::settle(this);
    fitToContent();
}

// As large as the pages' controls need (bold type needs more), never smaller than
// the user made it, and inside the screen: where the screen is too small the pages
// scroll, and OK, Cancel and Help stay in view below them.
void TSetConf1::fitToContent()
{
    SettingsPageControl->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    const QRect frame = WindowPlacement::frameOf(this);
    const QSize decoration = frame.size() - size();
    WindowPlacement::placeFrame(this, QRect(frame.topLeft(), size().expandedTo(sizeHint()) + decoration));
}

void TSetConf1::FormClose()
{
    // A picture chosen by double click is already in MainPicturePath, even
    // when the dialog was cancelled.
    if (TAddrBook1* main = MainForm())
        main->ShowMainPicture();
}

void TSetConf1::OKBtnClick()
{
    // The account file first: when it cannot be written the dialog stays open
    // with everything the user typed.
    QString error;
    if (!MailAccount1->save(Globals().AppDir, &error)) {
        SettingsPageControl->setCurrentWidget(EMailPage);
        QMessageBox box(QMessageBox::Warning, windowTitle(), error, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MailAccountError"));
        box.exec();
        return;
    }
    SetTextColors();
    SetOptions();
    if (TAddrBook1* main = MainForm())
        main->ApplyColors();
    WindowStyle::settingsApplied();
    const TGlobals& g = Globals();
    WriteColorFile(g, g.AppDir + QStringLiteral("/Colors.Ini"));
    accept();
}

void TSetConf1::CancelBtnClick()
{
    reject();
}

void TSetConf1::HelpBtnClick()
{
    if (TAddrBook1* main = MainForm()) {
        main->ShowHelpPage(SettingsPageControl->currentWidget() == ColorPage
                               ? QStringLiteral("set_quillery_colors.htm")
                               : QStringLiteral("set_quillery_optns.htm"));
    }
}

void TSetConf1::ColorBoxDblClick(int boxNumber)
{
    GetColor(boxNumber);
}

void TSetConf1::Text3DblClick()
{
    if (!pictureChooser)
        return;
    if (const std::optional<QString> path = pictureChooser(PictureFilter, PictureSuffix)) {
        Globals().MainPicturePath = *path;
        Text3->setText(*path);
    }
}

bool TSetConf1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text3 && event->type() == QEvent::MouseButtonDblClick) {
        Text3DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
