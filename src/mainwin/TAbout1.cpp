/*
 * Builds the About dialog: a gradient panel holding the icon, the version and description labels,
 * a grey calendar on its own panel and three buttons, and connects the buttons. Each show selects
 * today's date, re-applies the selection colours and focuses OK. A settings change re-styles the
 * dialog only while it is visible. The dialog filters its version label's events so that a double
 * click opens WebAddress, and Help asks the main window for the about page.
 */
#include "TAbout1.h"

#include "TAddrBook1.h"
#include "BuiltinImages.h"
#include "DialogLayout.h"
#include "WindowPlacement.h"
#include "WindowStyle.h"
#include "app/Clock.h"
#include "app/TGlobals.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QUrl>

namespace {

using DialogLayout::makeButton;

// Grey with black text, whatever the window's colours are.
const QString kCalendarSheet = QStringLiteral(
    "QCalendarWidget QWidget { background: #808080; color: #000000; }\n"
    "QCalendarWidget QAbstractItemView { background: #808080; color: #000000;"
    " selection-background-color: #000000; selection-color: #ffffff; }\n"
    "QCalendarWidget QToolButton { background: #808080; color: #000000; border: none;"
    " padding: 0px 2px; }\n"
    "QCalendarWidget QToolButton:hover { background: #a0a0a0; }\n"
    // The month button's drop-down arrow would sit on the month's name.
    "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0px; }\n"
    "QCalendarWidget QSpinBox { background: #808080; color: #000000; }\n"
    "QCalendarWidget QMenu { background: #808080; color: #000000; }\n");

} // namespace

// The page that a double click on the version label opens.
const QString TAbout1::WebAddress = QStringLiteral("https://quillery.example.org/");

TAbout1::TAbout1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TAbout1"));
    setWindowTitle(QStringLiteral("About Quillery"));
    move(100, 103);
    WindowPlacement::keepInsideScreen(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::markGradientPanel(Panel1);
    DialogLayout::fillWith(this, Panel1);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(32, 32); // the picture's own size
    // pixmap(32, 32) asks the icon for the same size as the label's fixed size.
    ProgramIcon->setPixmap(BuiltinImages::icon({QStringLiteral(":/icons/quillery.png")}).pixmap(32, 32));

    VersionLabel = new QLabel(QStringLiteral("Quillery Version 3.0\n© 2026 The Quillery Developers"),
                              Panel1);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setMinimumSize(280, 54);
    VersionLabel->setAlignment(Qt::AlignCenter);
    VersionLabel->setCursor(Qt::PointingHandCursor);
    WindowStyle::markGradientPanel(VersionLabel);
    // A QLabel has no double-click signal, so the dialog watches the label's events and
    // eventFilter turns the double click into VersionLabelDblClick.
    VersionLabel->installEventFilter(this);

    DescriptionLabel = new QLabel(
        QStringLiteral("Quillery organizes Names and Addresses, Schedules, and Clip Notes."), Panel1);
    DescriptionLabel->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionLabel->setMinimumHeight(55);
    DescriptionLabel->setAlignment(Qt::AlignCenter);
    DescriptionLabel->setWordWrap(true);
    WindowStyle::markGradientPanel(DescriptionLabel);

    CalendarPanel = new QFrame(Panel1);
    CalendarPanel->setObjectName(QStringLiteral("CalendarPanel"));
    WindowStyle::markGradientPanel(CalendarPanel);

    MonthCalendar1 = new QCalendarWidget(CalendarPanel);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setMinimumSize(196, 153);
    auto* calendarBox = new QVBoxLayout(CalendarPanel);
    calendarBox->setContentsMargins(9, 12, 11, 16);
    calendarBox->addWidget(MonthCalendar1);
    // Week numbers and three-letter day names would not leave the days room
    // in 196 pixels.
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    MonthCalendar1->setStyleSheet(kCalendarSheet);
    // Weekends too: the text is black throughout.
    QTextCharFormat black;
    black.setForeground(Qt::black);
    // Qt::Monday is 1 and Qt::Sunday is 7, so the loop gives all seven weekdays the black format.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        MonthCalendar1->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), black);
    // The day-name row is painted from its own format, white unless told.
    QTextCharFormat heading = black;
    // This is the same grey as the sheet's #808080, so the day-name row matches the rest of the
    // calendar.
    heading.setBackground(QColor(0x80, 0x80, 0x80));
    MonthCalendar1->setHeaderTextFormat(heading);

    OKBtn = makeButton(Panel1, "OKBtn", QStringLiteral("OK"), QStringLiteral("Close About Window"));
    CancelBtn = makeButton(Panel1, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Close About Window"));
    HelpBtn = makeButton(Panel1, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Help for About Window"));
    // Pressing Enter anywhere in the dialog presses OK, which accepts.
    OKBtn->setDefault(true);

    // Top to bottom as designed: the icon beside the version notice, the
    // description, the calendar on its own panel in the middle, the buttons.
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(8, 4, 10, 17);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(ProgramIcon, 0, Qt::AlignVCenter);
    top->addWidget(VersionLabel, 1);
    column->addLayout(top);
    column->addWidget(DescriptionLabel);
    column->addSpacing(22);
    // The stretch of 1 gives the calendar panel any extra height, and AlignHCenter keeps the panel
    // centred at its own width.
    column->addWidget(CalendarPanel, 1, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addLayout(DialogLayout::spreadButtons({OKBtn, CancelBtn, HelpBtn}, 12));
    DialogLayout::startAtDesignedSize(this, QSize(344, 378));

    // While the dialog is hidden it is left alone, because FormShow applies the style again at the
    // next show.
    WindowStyle::onSettingsApplied(this, [this] {
        if (isVisible())
            applyStyle();
    });
    connect(OKBtn, &QPushButton::clicked, this, &TAbout1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAbout1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TAbout1::HelpBtnClick);
}

// FormShow runs before the base show event, so the date, the style and the focus are set before
// the dialog is first painted.
void TAbout1::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TAbout1::FormShow()
{
    const QDate today = Clock::now().date();
    // Both the selection and the shown month are set, so each opening shows today's month whatever
    // page the user left the calendar on.
    MonthCalendar1->setSelectedDate(today);
    MonthCalendar1->setCurrentPage(today.year(), today.month());
    applyStyle();
    // The focus goes back to OK at every show, not only the first.
    OKBtn->setFocus();
}

void TAbout1::applyStyle()
{
    WindowStyle::applySelectionColors(this, Globals());
    // Bold type is for the labels and buttons; the calendar's own parts keep
    // normal type, or the month would not fit its box.
    const auto calendarParts = MonthCalendar1->findChildren<QWidget*>();
    // findChildren reaches the calendar's inner widgets at any depth, such as its navigation
    // buttons and day view. This runs after applySelectionColors, so normal weight is what the
    // calendar's parts keep.
    for (QWidget* part : calendarParts)
        WindowStyle::setBold(part, false);
}

void TAbout1::OKBtnClick()
{
    accept();
}

void TAbout1::CancelBtnClick()
{
    // Both buttons close the dialog. Only a caller reading exec's result can tell Cancel's reject
    // from OK's accept.
    reject();
}

void TAbout1::HelpBtnClick()
{
    // When there is no main window, the Help button does nothing.
    if (TAddrBook1* main = MainForm())
        main->ShowHelpPage(QStringLiteral("about_quillery.htm"));
}

void TAbout1::VersionLabelDblClick()
{
    // Starting the browser can take a moment; a page that cannot be opened
    // is not reported.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(QUrl(WebAddress));
    // setOverrideCursor and restoreOverrideCursor are a pair on the application's cursor stack, so
    // each double click leaves the cursor as it found it.
    QApplication::restoreOverrideCursor();
}

bool TAbout1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VersionLabel && event->type() == QEvent::MouseButtonDblClick) {
        VersionLabelDblClick();
        // Returning true consumes the double click, so the label never sees it. Every other event,
        // on any watched object, goes to the base filter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
