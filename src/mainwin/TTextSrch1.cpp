/*
 * Builds a small always-on-top dialog that asks for a search text and hands the answer over
 * through Globals().SearchText. Each showing applies the selection colours and, in the schedule
 * name mode, the schedule wording. OK and Enter store the entry's text and accept; Cancel empties
 * SearchText and rejects. The Help button does nothing. The caller reads SearchText once the modal
 * run returns.
 */
#include "TTextSrch1.h"

#include "DialogLayout.h"
#include "WindowStyle.h"
#include "app/TGlobals.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    QPushButton* button = DialogLayout::makeButton(parent, name, caption, hint);
    // Enter belongs to the entry (see Edit1ReturnPressed); a default button
    // would take it a second time.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Stays above other windows and has only a title and a close button, with no minimize or maximize
// buttons.
TTextSrch1::TTextSrch1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TTextSrch1"));
    setWindowTitle(QStringLiteral("Search for Text"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::markGradientPanel(Panel1);
    DialogLayout::fillWith(this, Panel1);

    Label1 = new QLabel(QStringLiteral("Enter Text to Find"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setMinimumHeight(24);
    WindowStyle::markGradientPanel(Label1);

    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(247);
    Edit1->setToolTip(QStringLiteral("Enter letters and/or numbers to match"));
    Edit1->setAccessibleName(QStringLiteral("Text to Find"));
    Label1->setBuddy(Edit1);

    OKBtn = makeButton(Panel1, "OKBtn", QStringLiteral("OK"), QStringLiteral("Perform Search"));
    CancelBtn = makeButton(Panel1, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Close Search Window"));
    HelpBtn = makeButton(Panel1, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Help with Search"));

    // The label over its entry, then the three buttons spread along the
    // bottom, as designed.
    auto* column = new QVBoxLayout(Panel1);
    // 12 pixels above the label and 15 below the buttons; the entry is indented 33 on each side.
    column->setContentsMargins(0, 12, 0, 15);
    column->setSpacing(0);
    auto* entry = new QVBoxLayout;
    entry->setContentsMargins(33, 0, 33, 0);
    entry->setSpacing(0);
    entry->addWidget(Label1);
    entry->addWidget(Edit1);
    column->addLayout(entry);
    // A fixed 33-pixel gap under the entry, then a stretch that takes any extra height so the
    // buttons stay at the bottom.
    column->addSpacing(33);
    column->addStretch(1);
    column->addLayout(DialogLayout::spreadButtons({OKBtn, CancelBtn, HelpBtn}, 14));
    // Opens at 314 by 130 pixels.
    DialogLayout::startAtDesignedSize(this, QSize(314, 130));

    connect(OKBtn, &QPushButton::clicked, this, &TTextSrch1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TTextSrch1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TTextSrch1::HelpBtnClick);
    // Because no button is auto-default, this connection alone handles Enter in the entry.
    connect(Edit1, &QLineEdit::returnPressed, this, &TTextSrch1::Edit1ReturnPressed);
}

void TTextSrch1::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TTextSrch1::FormShow()
{
    const TGlobals& g = Globals();
    WindowStyle::applySelectionColors(this, g);
    // Only the schedule name search changes the texts; the entry keeps the
    // text of the last use.
    if (g.SearchMode == QLatin1String("S")) {
        setWindowTitle(QStringLiteral("Search for Schedule Name"));
        Label1->setText(QStringLiteral("Enter Schedule Name"));
    }
    // Typing starts in the entry at once; its earlier text is left in place.
    Edit1->setFocus();
}

void TTextSrch1::OKBtnClick()
{
    // Stored before accept so the caller sees it as soon as the modal run ends.
    Globals().SearchText = Edit1->text();
    accept();
}

void TTextSrch1::Edit1ReturnPressed()
{
    // Enter counts exactly as OK.
    OKBtnClick();
}

void TTextSrch1::CancelBtnClick()
{
    // Emptied so the caller can tell a cancelled search from a real one.
    Globals().SearchText.clear();
    reject();
}

void TTextSrch1::HelpBtnClick()
{
    // The search has no help page.
}
