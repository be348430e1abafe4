/*
 * Lets the user set the four label-layout numbers: columns and rows per page, and spaces to shift
 * right per column and down per row. On each showing, FormShow applies the selection colours,
 * refills the boxes from the saved setup and grows the window to fit the panel. OK checks the four
 * texts with LabelSetup::check, puts focus on the box that fails, saves them, and closes only
 * after both steps succeed. Cancel closes without saving, so the next showing reads the file
 * again.
 */
#include "TLablRept1.h"

#include "LabelLayout.h"
#include "WindowFit.h"
#include "app/TGlobals.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/WindowStyle.h"
#include "records/RecordDialogs.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

TLablRept1::TLablRept1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TLablRept1"));
    setWindowTitle(QStringLiteral("Set Up Labels to Print"));

    // The panel sits in a scroll area so every row stays reachable when the window is smaller than
    // the panel; widgetResizable lets the panel follow the viewport's size.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::markGradientPanel(panel);
    scroll->setWidget(panel);

    const auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // maxLength bounds each entry: one digit for columns (at most 9) and two for the others (at
    // most 99). The buddy label's text becomes the box's accessible name.
    const auto entry = [&](const char* name, int maxLength, const QString& text, QLabel* buddy) {
        auto* e = new QLineEdit(text, panel);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        // Room for three digits, whatever the font.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        e->setAccessibleName(buddy->text());
        buddy->setBuddy(e);
        return e;
    };
    Label1 = label("Label1", QStringLiteral("Assume 8-1/2 x 11 Inch Page"));
    Label2 = label("Label2", QStringLiteral("Enter Number of Label Columns per Page:"));
    Edit1 = entry("Edit1", 1, QStringLiteral("3"), Label2);
    Label3 = label("Label3", QStringLiteral("Enter Number of Label Rows per Page:"));
    Edit2 = entry("Edit2", 2, QStringLiteral("16"), Label3);
    Label4 = label("Label4", QStringLiteral("Enter Number of Spaces to Shift Right per Column:"));
    Edit3 = entry("Edit3", 2, QStringLiteral("2"), Label4);
    Label5 = label("Label5", QStringLiteral("Enter Number of Spaces to Shift Down per Row:"));
    Edit4 = entry("Edit4", 2, QStringLiteral("2"), Label5);
    Label6 = label("Label6", QStringLiteral("1 Space = 0.1 Inch"));

    auto* grid = new QGridLayout;
    // Label1 spans all three columns; the stretch on column 2 keeps the inputs narrow and puts the
    // spare width beside Label6.
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit2, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Edit3, 3, 1);
    grid->addWidget(Label6, 3, 2);
    grid->addWidget(Label5, 4, 0);
    grid->addWidget(Edit4, 4, 1);
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(12);

    const auto button = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // With no auto-default button, Enter in a box does not press OK or Cancel.
        b->setAutoDefault(false);
        return b;
    };
    OKBtn = button("OKBtn", QStringLiteral("OK"), QStringLiteral("Select Label Setup"));
    CancelBtn = button("CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Close Selection Window"));
    HelpBtn = button("HelpBtn", QStringLiteral("Help"), QStringLiteral("Help with Selection Window"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    buttons->addWidget(HelpBtn);

    auto* column = new QVBoxLayout(panel);
    column->addLayout(grid);
    column->addStretch();
    column->addLayout(buttons);
    resize(381, 262);

    connect(OKBtn, &QPushButton::clicked, this, &TLablRept1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TLablRept1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TLablRept1::HelpBtnClick);
}

void TLablRept1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, including a re-show after closing, so any unsaved edits are replaced by
    // the saved setup.
    FormShow();
}

void TLablRept1::FormShow()
{
    WindowStyle::applySelectionColors(this, Globals());
    ReadLabelSetup();
    // Panel1 is found by the object name set in the constructor; changing that name would leave
    // findChild with nothing to find.
    growToFitContent(this, findChild<QWidget*>(QStringLiteral("Panel1")));
    Edit1->setFocus();
}

void TLablRept1::ReadLabelSetup()
{
    QStringList texts;
    if (!LabelSetup::readTexts(Globals().AppDir, &texts))
        return; // no file: the boxes keep what they show
    // When readTexts succeeds, this relies on it giving at least four texts, taken in box order.
    QLineEdit* edits[4] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(texts[i]);
}

bool TLablRept1::SaveLabelSetup()
{
    return LabelSetup::save(Globals().AppDir, {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()});
}

void TLablRept1::OKBtnClick()
{
    QLineEdit* edits[4] = {Edit1, Edit2, Edit3, Edit4};
    int failed = 0;
    QString message;
    // The texts are listed in the same order as edits, so the index that check puts in failed (0
    // to 3) picks the box to focus.
    if (!LabelSetup::check({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()}, &failed, &message)) {
        RecordDialogs::inputError(this, message);
        edits[failed]->setFocus();
        return;
    }
    if (!SaveLabelSetup()) {
        // A layout the user believes saved but is not would print wrong labels.
        RecordDialogs::operationError(this, QStringLiteral("The label setup could not be saved in \"%1\".")
                                                .arg(LabelSetup::filePath(Globals().AppDir)));
        return;
    }
    // Reached only when both the check and the save succeed; any failure returns above and leaves
    // the dialog open with the user's entries.
    close();
}

void TLablRept1::CancelBtnClick()
{
    close();
}

void TLablRept1::HelpBtnClick()
{
    // Help is shown only when the main window's services are available.
    if (MainWindowServices* main = MainServices())
        main->ShowHelpPage(QStringLiteral("printing_name_and_address_labels.htm"));
}
