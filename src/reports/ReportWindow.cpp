/*
 * Provides the shared report dialog: a scrolling panel holding a choices area, a hidden grid bound
 * to a CursorTableModel, a layout for extra rows, and the OK, Cancel and Help buttons. The OK
 * button has two states, shown by its caption. "OK" builds and opens the selection and shows its
 * rows in the grid; "Print" then runs the job through PrintTarget and printSelection. Cancel or
 * closing returns the window to the choices, and closing also empties the model before Query is
 * closed.
 */
#include "ReportWindow.h"

#include "CursorTableModel.h"
#include "PrintTarget.h"
#include "ReportSelection.h"
#include "WindowFit.h"
#include "app/TGlobals.h"
#include "mainwin/DialogLayout.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/StatusProgress.h"
#include "mainwin/WindowStyle.h"
#include "records/RecordDialogs.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    QPushButton* button = DialogLayout::makeButton(parent, name, caption, hint);
    // Turning off autoDefault stops the Enter key from pressing whichever button last had focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ReportWindow::ReportWindow(QWidget* parent, const QString& name, const QString& caption,
                           const QString& helpPage, const QString& okHint, bool onTop)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | (onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      helpPage_(helpPage)
{
    setObjectName(name);
    setWindowTitle(caption);

    // The whole face scrolls when the window is made smaller than it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* panel = panel_ = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::markGradientPanel(panel);
    scroll->setWidget(panel);
    auto* column = new QVBoxLayout(panel);

    choices_ = new QWidget(panel);
    choices_->setObjectName(QStringLiteral("Choices"));
    DBGrid1 = new QTableView(panel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Selected rows"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each grid row is the font's height plus 6 pixels.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->hide();
    model_ = new CursorTableModel(this);
    DBGrid1->setModel(model_);
    column->addWidget(choices_, 1);
    column->addWidget(DBGrid1, 1);

    extraRows_ = new QVBoxLayout;
    column->addLayout(extraRows_);

    auto* buttons = new QHBoxLayout;
    OKBtn = makeButton(panel, "OKBtn", QStringLiteral("OK"), okHint);
    CancelBtn = makeButton(panel, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Close Selection Window"));
    HelpBtn = makeButton(panel, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Help with Selection Window"));
    buttons->addWidget(OKBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    buttons->addWidget(HelpBtn);
    column->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &ReportWindow::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &ReportWindow::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &ReportWindow::HelpBtnClick);
}

ReportWindow::~ReportWindow()
{
    model_->clear(); // before Query goes
}

void ReportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    WindowStyle::applySelectionColors(this, Globals());
    // Every show starts in the selecting state, before FormShow runs and the window grows to fit
    // its panel.
    showSelecting();
    FormShow();
    growToFitContent(this, panel_);
}

void ReportWindow::closeEvent(QCloseEvent* event)
{
    showSelecting();
    model_->clear(); // the grid reads the selection's rows from Query itself
    Query.close();
    // The window's own cursors are closed after Query.
    closeOwnCursors();
    QDialog::closeEvent(event);
}

void ReportWindow::showSelecting()
{
    OKBtn->setText(QStringLiteral("OK"));
    DBGrid1->hide();
    choices_->show();
}

void ReportWindow::OpenSelection()
{
    // Cleared so that a reason from an earlier attempt is not reported.
    selectionError_.clear();
    // Every address of every book takes a moment: the busy cursor and, past
    // a second, the rows read so far in the main window's status bar.
    StatusProgress progress(windowTitle() + QStringLiteral(": reading the selected rows"));
    // Reporting resets OnRowsRead on every way out, including the early return, so the callback
    // never outlives progress, which it captures by reference.
    struct Reporting
    {
        TableCursor& query;
        ~Reporting() { query.OnRowsRead = nullptr; }
    } reporting{Query};
    Query.OnRowsRead = [&progress](int rows) { progress.done(rows); };
    model_->clear();
    // When opening fails, the model stays empty and the reason stays in selectionError_ for
    // print() to report.
    if (!OpenReportSelection(Query, SqlText, &selectionError_))
        return;
    model_->reload(Query);
}

void ReportWindow::OKBtnClick()
{
    // The caption holds the state: "OK" opens and previews the selection, and "Print" prints it.
    if (OKBtn->text() == QLatin1String("OK")) {
        // SqlText is cleared before BuildSelection runs, so the statement is composed from
        // scratch.
        SqlText.clear();
        ReportTable = reportTable();
        BuildSelection();
        OpenSelection();
        choices_->hide();
        DBGrid1->show();
        previewStarted();
        OKBtn->setText(QStringLiteral("Print"));
        return;
    }
    // The window returns to the choices before printing starts.
    showSelecting();
    print();
}

void ReportWindow::print()
{
    // When the selection did not open, the reason kept by OpenSelection is shown, and
    // printFinished still runs.
    if (!Query.isActive()) {
        RecordDialogs::operationError(
            this, QStringLiteral("Nothing was printed: the selection could not be opened (%1).").arg(selectionError_));
        printFinished();
        return;
    }
    // The buttons come back whatever happens to the job.
    struct Restore
    {
        ReportWindow* w;
        ~Restore()
        {
            w->OKBtn->setEnabled(true);
            w->CancelBtn->setEnabled(true);
            w->printFinished();
        }
    } restore{this};
    // Both buttons stay disabled for the length of the job, and Restore enables them again when
    // print() returns or throws.
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    try {
        PrintTarget::run(this, [this](PageFrame& frame, QString* error) { return printSelection(frame, error); });
    } catch (const DbError& e) {
        RecordDialogs::operationError(this, QStringLiteral("Nothing was printed: %1").arg(e.message()));
    }
}

void ReportWindow::CancelBtnClick()
{
    // While the grid is showing, Cancel goes back to the choices; otherwise it closes the window.
    if (!DBGrid1->isHidden()) {
        showSelecting();
        return;
    }
    close();
}

void ReportWindow::HelpBtnClick()
{
    // Help is shown only when the main window's services are available.
    if (MainWindowServices* main = MainServices())
        main->ShowHelpPage(helpPage_);
}
