/*
 * Builds and runs a modal password dialog that works on the shared globals rather than returning
 * values. Each time it is shown, FormShow fills both entries from the stored user ID and password,
 * clears DialogCancelled and puts the cursor in the password entry. OK writes the user ID and the
 * typed password back and accepts. Cancel sets DialogCancelled and rejects.
 */
#include "TDBLogin1.h"

#include "DialogLayout.h"
#include "WindowStyle.h"
#include "app/TGlobals.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DialogLayout::makeButton;

// Title and close button only, kept above other windows.
TDBLogin1::TDBLogin1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TDBLogin1"));
    setWindowTitle(QStringLiteral("Login to Database File"));
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::markGradientPanel(Panel1);
    DialogLayout::fillWith(this, Panel1);

    // Each label right-aligned, so its text ends just before its entry
    // whatever the font. The user ID row stays hidden.
    Label1 = new QLabel(QStringLiteral("Enter User ID:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->hide();
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(121);
    Edit1->setAccessibleName(QStringLiteral("User ID"));
    Label1->setBuddy(Edit1);
    Edit1->hide();

    Label2 = new QLabel(QStringLiteral("Enter Password:"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMinimumWidth(121);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setAccessibleName(QStringLiteral("Password"));
    Label2->setBuddy(Edit2);

    OKBtn = makeButton(Panel1, "OKBtn", QStringLiteral("OK"), QStringLiteral("Click OK to Open the Database File"));
    CancelBtn = makeButton(Panel1, "CancelBtn", QStringLiteral("Cancel"),
                           QStringLiteral("Cancel opening the Database File"));
    HelpBtn = makeButton(Panel1, "HelpBtn", QStringLiteral("Help"),
                         QStringLiteral("Help with Entering User ID and Password to Open Database File"));

    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 9, 0, 18);
    column->setSpacing(0);
    auto* entries = new QGridLayout;
    entries->setContentsMargins(4, 0, 40, 0);
    entries->setHorizontalSpacing(4);
    entries->setVerticalSpacing(3);
    entries->addWidget(Label1, 0, 0);
    entries->addWidget(Edit1, 0, 1);
    entries->addWidget(Label2, 1, 0);
    entries->addWidget(Edit2, 1, 1);
    // Extra width goes to the label column, so the right-aligned labels move while the entries
    // keep their place beside them.
    entries->setColumnStretch(0, 1);
    column->addLayout(entries);
    column->addSpacing(16);
    column->addStretch(1);
    column->addLayout(DialogLayout::spreadButtons({OKBtn, CancelBtn, HelpBtn}, 17));
    // Opens at 293 x 126.
    DialogLayout::startAtDesignedSize(this, QSize(293, 126));
    // Enter in the password entry presses OK.
    OKBtn->setDefault(true);

    connect(OKBtn, &QPushButton::clicked, this, &TDBLogin1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDBLogin1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TDBLogin1::HelpBtnClick);
}

void TDBLogin1::showEvent(QShowEvent* event)
{
    // Runs before the base handler, so the fields are refilled on every showing, not only the
    // first.
    FormShow();
    QDialog::showEvent(event);
}

void TDBLogin1::FormShow()
{
    TGlobals& g = Globals();
    WindowStyle::applySelectionColors(this, g);
    // Each typed character shows as "*", not the desktop's bullet.
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Filled even though the entry is hidden; OK never reads it back.
    Edit1->setText(g.DbUserId);
    Edit2->setText(g.DbPassword);
    // Cleared here so that a cancel from an earlier showing does not carry over.
    g.DialogCancelled = false;
    Edit2->setFocus();
}

void TDBLogin1::OKBtnClick()
{
    TGlobals& g = Globals();
    // The user ID is always stored as "Admin", whatever the hidden entry holds.
    g.DbUserId = QStringLiteral("Admin");
    g.DbPassword = Edit2->text();
    accept();
}

void TDBLogin1::CancelBtnClick()
{
    // Set before reject() so the flag is already in place when the dialog closes.
    Globals().DialogCancelled = true;
    reject();
}

void TDBLogin1::HelpBtnClick()
{
    // This dialog has no help page.
}
