/*
 * Lets the user pick one address book from a list and makes it the current one. Each time the
 * dialog is shown, FormShow refills the list from the AddrBook table, sorted by name, and marks
 * the dialog as cancelled in TGlobals::DialogCancelled. Only OKBtnClick clears that mark, stores
 * the chosen name in CurrentAddressBook and hands it to the main window. A click on a book only
 * echoes its name in the label above the list, without choosing it.
 */
#include "TSelAdbk1.h"

#include "DialogLayout.h"
#include "TAddrBook1.h"
#include "TreeIcons.h"
#include "WindowStyle.h"
#include "app/TGlobals.h"
#include "data/OpenWindowTable.h"
#include "data/TableCursor.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using DialogLayout::makeButton;

TSelAdbk1::TSelAdbk1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TSelAdbk1"));
    setWindowTitle(QStringLiteral("Select Address Book"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::markGradientPanel(panel);
    DialogLayout::fillWith(this, panel);

    Label1 = new QLabel(QStringLiteral("Address Book:"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumHeight(33);
    // "Address Book: " and a long book name wrap rather than being cut.
    Label1->setWordWrap(true);
    WindowStyle::markGradientPanel(Label1);

    ListView1 = new QListWidget(panel);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Address Book"));
    Label1->setBuddy(ListView1);
    ListView1->setToolTip(QStringLiteral("Select Name and Address Book "));
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setMouseTracking(true);
    ListView1->setStyleSheet(QStringLiteral("QListWidget::item:hover { text-decoration: underline; }"));

    OKBtn = makeButton(panel, "OKBtn", QStringLiteral("OK"), QStringLiteral("Select Address Book"));
    CancelBtn = makeButton(panel, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Close Selection Window"));
    HelpBtn = makeButton(panel, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Help with Selection Window"));

    // The label over the list, which takes the room the window gives it, and
    // the three buttons spread along the bottom.
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 3, 0, 21);
    column->setSpacing(0);
    auto* book = new QVBoxLayout;
    book->setContentsMargins(27, 0, 30, 0);
    book->setSpacing(0);
    book->addWidget(Label1);
    book->addWidget(ListView1, 1);
    column->addLayout(book, 1);
    column->addSpacing(15);
    column->addLayout(DialogLayout::spreadButtons({OKBtn, CancelBtn, HelpBtn}, 20));
    DialogLayout::startAtDesignedSize(this, QSize(400, 278));

    // Colour changes from the settings dialog reach an open selector at once; a hidden one gets
    // them from FormShow the next time it is shown.
    WindowStyle::onSettingsApplied(this, [this] {
        if (isVisible())
            WindowStyle::applySelectionColors(this, Globals());
    });

    connect(ListView1, &QListWidget::itemClicked, this, &TSelAdbk1::ListView1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TSelAdbk1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSelAdbk1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TSelAdbk1::HelpBtnClick);
}

void TSelAdbk1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base show runs first; the list is then refilled on every show, not only the first.
    FormShow();
}

void TSelAdbk1::FormShow()
{
    TGlobals& g = Globals();
    WindowStyle::applySelectionColors(this, g);
    // The list is rebuilt from the table on every show, so books added or renamed since the last
    // show appear and none is listed twice.
    ListView1->clear();
    TAddrBook1* main = MainForm();

    TableCursor cursor;
    OpenWindowTable(cursor, QStringLiteral("AddrBook"), OpenVariant::B);
    cursor.setSort(QStringLiteral("AddrBookName"));
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        auto* item = new QListWidgetItem(cursor.fieldByName(QStringLiteral("AddrBookName")).asString(), ListView1);
        // Icon 0 of the tree icons is only the default picture; the loop below replaces it
        // wherever the address tree holds a root item of the same name.
        if (main)
            item->setIcon(main->treeIcons().icon(0));
    }
    cursor.close();

    // Each book takes the picture its item has in the address tree.
    if (main) {
        QTreeWidget* tree = main->addressTree();
        for (int i = 0; i < ListView1->count(); ++i) {
            QListWidgetItem* item = ListView1->item(i);
            // A book with no matching root item in the tree keeps the default picture, because a
            // null tree item skips the assignment.
            if (QTreeWidgetItem* book = treeItemAtIndex(tree, FindRootItem(tree, item->text())))
                item->setIcon(book->icon(0));
        }
    }
    // Set on every show so that closing the dialog any way other than OK reads as a cancel.
    g.DialogCancelled = true;
}

void TSelAdbk1::ListView1Click()
{
    if (QListWidgetItem* item = ListView1->currentItem())
        Label1->setText(QStringLiteral("Address Book: ") + item->text());
}

void TSelAdbk1::OKBtnClick()
{
    QListWidgetItem* item = ListView1->currentItem();
    // A current item that is not selected does not count as a choice; OK then returns and leaves
    // the dialog open.
    if (!item || !item->isSelected())
        return;
    TGlobals& g = Globals();
    g.DialogCancelled = false;
    g.CurrentAddressBook = item->text();
    // Without a main window the choice is still stored in TGlobals, and only the display step is
    // skipped.
    if (TAddrBook1* main = MainForm())
        main->showCurrentAddressBook(g.CurrentAddressBook);
    close();
}

void TSelAdbk1::CancelBtnClick()
{
    Globals().DialogCancelled = true;
    close();
}

void TSelAdbk1::HelpBtnClick()
{
    // Without a main window there is no help page to show, and the button does nothing.
    if (TAddrBook1* main = MainForm())
        main->ShowHelpPage(QStringLiteral("select_current_address_book.htm"));
}
