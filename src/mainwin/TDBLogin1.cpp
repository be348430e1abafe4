#include "TDBLogin1.h"

#include "WindowStyle.h"
#include "app/TGlobals.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int x,
                        const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 83, 75, 25);
    button->setToolTip(hint);
    return button;
}

} // namespace

TDBLogin1::TDBLogin1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TDBLogin1"));
    setWindowTitle(QStringLiteral("Login to Database File"));
    setFixedSize(293, 126);
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 293, 126);
    WindowStyle::markGradientPanel(Panel1);

    Label1 = new QLabel(QStringLiteral("Enter User ID:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 12, 128, 17);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->hide();
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(132, 9, 121, 21);
    Edit1->hide();

    // Right-aligned so its text ends just before the entry whatever the font.
    Label2 = new QLabel(QStringLiteral("Enter Password:"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(0, 36, 128, 17);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(132, 33, 121, 21);
    Edit2->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(Edit2);

    OKBtn = makeButton(Panel1, "OKBtn", QStringLiteral("OK"), 17,
                       QStringLiteral("Click OK to Open the Database File"));
    CancelBtn = makeButton(Panel1, "CancelBtn", QStringLiteral("Cancel"), 110,
                           QStringLiteral("Cancel opening the Database File"));
    HelpBtn = makeButton(Panel1, "HelpBtn", QStringLiteral("Help"), 203,
                         QStringLiteral("Help with Entering User ID and Password to Open Database File"));
    OKBtn->setDefault(true);

    connect(OKBtn, &QPushButton::clicked, this, &TDBLogin1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDBLogin1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TDBLogin1::HelpBtnClick);
}

void TDBLogin1::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TDBLogin1::FormShow()
{
    TGlobals& g = Globals();
    WindowStyle::applySelectionColors(this, g);
    // Each typed character shows as "*", not the desktop's bullet.
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Edit1->setText(g.DbUserId);
    Edit2->setText(g.DbPassword);
    g.DialogCancelled = false;
    Edit2->setFocus();
}

void TDBLogin1::OKBtnClick()
{
    TGlobals& g = Globals();
    g.DbUserId = QStringLiteral("Admin");
    g.DbPassword = Edit2->text();
    accept();
}

void TDBLogin1::CancelBtnClick()
{
    Globals().DialogCancelled = true;
    reject();
}

void TDBLogin1::HelpBtnClick()
{
    // This dialog has no help page.
}
