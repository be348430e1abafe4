// The three trees of the selection pane: filled from the tables. Each item
// carries its row's key (TreeItemKeys.h); clicks read the keys, never the
// texts, so a name holding " - " or "-" stays whole.
#include "TAddrBook1.h"

#include "StatusProgress.h"
#include "TreeIcons.h"
#include "TreeItemKeys.h"
#include "TreeText.h"
#include "app/QuilleryApplication.h"
#include "app/TGlobals.h"
#include "data/DbError.h"
#include "data/DefaultRows.h"
#include "data/OpenWindowTable.h"
#include "data/TableCursor.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSet>
#include <QTreeWidget>

namespace {

// Marks a top-level item whose rows (a book's addresses, a schedule's
// entries) have not been read yet: they are read when the item is first
// opened, so start-up does not grow with the number of rows.
constexpr int ChildrenUnread = Qt::UserRole + 40;

QString sqlText(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A cancelled password dialog leaves the cursor closed; the fill cannot go
// on and says so in words a user can act on.
void requireOpen(const TableCursor& cursor)
{
    if (!cursor.isActive())
        throw DbError(QStringLiteral("The database file \"%1\" is protected by a password. "
                                     "Quillery cannot show its records without it.")
                          .arg(QDir::toNativeSeparators(Globals().DatabasePath)));
}

// The connection string that opens `table` now, asking for the password if
// need be. The items' rows are read with it later, so that opening an item
// never asks for the password again.
QString workingConnection(const QString& table)
{
    TableCursor probe;
    probe.setCommandText(QStringLiteral("SELECT ID FROM [%1] WHERE 0").arg(table));
    OpenWindowTable(probe, table, OpenVariant::B);
    requireOpen(probe);
    QString connection = probe.connectionString();
    probe.close();
    return connection;
}

// Opens `sql` on the rows of `table` with the connection kept at the last
// fill, or as any window opens the table when that one no longer works.
void openItemRows(TableCursor& cursor, const QString& table, const QString& sql, const QString& connection)
{
    cursor.setCommandText(sql);
    try {
        cursor.setConnectionString(connection);
        cursor.open();
    } catch (const DbError&) {
        OpenWindowTable(cursor, table, OpenVariant::B);
        requireOpen(cursor);
    }
}

// Adds an item per row of `cursor` below `parent`, all at once: the tree
// lays itself out once, not once per item. Each item shows the parent's
// picture and carries its key; `describe` gives it its text and own keys
// from the current row.
template <typename Describe>
void addRowItems(QTreeWidgetItem* parent, int keyRole, TableCursor& cursor, StatusProgress& progress,
                 Describe describe)
{
    const QVariant key = parent->data(0, keyRole);
    const QIcon icon = parent->icon(0);
    QList<QTreeWidgetItem*> items;
    items.reserve(cursor.recordCount());
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        auto* item = new QTreeWidgetItem;
        describe(item);
        item->setIcon(0, icon);
        item->setData(0, keyRole, key);
        items.append(item);
        if ((items.size() & 1023) == 0)
            progress.done(static_cast<int>(items.size()));
    }
    cursor.close();
    parent->addChildren(items);
}

} // namespace

// One top-level tree: its table, default row, current name and picture.
struct TAddrBook1::RootFill
{
    QTreeWidget* tree;
    QLabel* label;
    const DefaultRow& row;
    QString* current;
    const char* iconField;
    int defaultPicture;
    int keyRole; // the TreeItemKeys role holding the row's name
};

void TAddrBook1::fillRootTree(const RootFill& fill)
{
    TGlobals& g = Globals();
    TableCursor cursor;
    OpenWindowTable(cursor, QLatin1String(fill.row.table), OpenVariant::B);
    requireOpen(cursor);
    const QString nameField = QLatin1String(fill.row.nameField);
    cursor.setSort(nameField);
    ensureDefaultRow(cursor, fill.row);
    cursor.first();
    if (fill.current->isEmpty())
        *fill.current = cursor.fieldByName(nameField).asString();

    // A refill (after an edit in another window) keeps open the items the
    // user had open: the item fill that follows reads their rows again.
    QSet<QString> opened;
    for (int top = 0; top < fill.tree->topLevelItemCount(); ++top) {
        const QTreeWidgetItem* item = fill.tree->topLevelItem(top);
        if (item->isExpanded())
            opened.insert(item->data(0, fill.keyRole).toString());
    }
    fill.tree->clear();
    for (; !cursor.eof(); cursor.next()) {
        const QString name = cursor.fieldByName(nameField).asString();
        auto* item = new QTreeWidgetItem(fill.tree);
        item->setData(0, fill.keyRole, name);
        if (opened.contains(name))
            item->setExpanded(true);
        item->setText(0, TreeText::rootItem(name,
                                            cursor.fieldByName(QLatin1String(fill.row.descriptionField)).asString(),
                                            cursor.fieldByName(QStringLiteral("DateUpdated")).value()));
        if (TreeText::sameNameIgnoringAsciiCase(name, *fill.current)) {
            fill.tree->setCurrentItem(item);
            fill.label->setText(*fill.current);
            fill.label->resize(qMax(100, fill.label->width()), 28);
        }
        const QString iconFile = cursor.fieldByName(QLatin1String(fill.iconField)).asString().trimmed();
        int picture = iconFile.isEmpty() ? fill.defaultPicture : treeIcons_->TreeIconIndex(iconFile, g);
        if (picture < 0)
            picture = fill.defaultPicture;
        item->setIcon(0, treeIcons_->icon(picture));
        item->setData(0, Qt::UserRole, picture);
    }
    cursor.close();
}

// The name a top-level item stands for: its book, schedule or note key.
QString rootItemName(const QTreeWidgetItem* item)
{
    for (const int role : {TreeItemKeys::BookName, TreeItemKeys::ScheduleName, TreeItemKeys::NoteName}) {
        const QVariant key = item->data(0, role);
        if (key.isValid())
            return key.toString();
    }
    return {};
}

// The index, counting every item in display order, of the first top-level
// item whose key equals `name` (ASCII letters ignoring case); -1 when none
// does.
int FindRootItem(QTreeWidget* tree, const QString& name)
{
    int index = 0;
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* item = tree->topLevelItem(top);
        if (TreeText::sameNameIgnoringAsciiCase(rootItemName(item), name))
            return index;
        index += 1 + item->childCount();
    }
    return -1;
}

QTreeWidgetItem* treeItemAtIndex(QTreeWidget* tree, int index)
{
    if (index < 0)
        return nullptr;
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* item = tree->topLevelItem(top);
        if (index == 0)
            return item;
        if (index <= item->childCount())
            return item->child(index - 1);
        index -= 1 + item->childCount();
    }
    return nullptr;
}

// Leaves the rows of every top-level item of `tree` unread, to be read by
// `fill` when the item is first opened; an item opened already is filled at
// once.
void TAddrBook1::markItemsUnread(QTreeWidget* tree, void (TAddrBook1::*fill)(QTreeWidgetItem*))
{
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem* item = tree->topLevelItem(top);
        qDeleteAll(item->takeChildren());
        item->setData(0, ChildrenUnread, true);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (item->isExpanded())
            (this->*fill)(item);
    }
}

// An item opened by the user: its rows are read the first time. An item
// opened before it was marked unread (a refill that opens again what was
// open) is left to the fill that marks it.
void TAddrBook1::readItemsOnce(QTreeWidgetItem* item, void (TAddrBook1::*fill)(QTreeWidgetItem*))
{
    if (item->parent() || !item->data(0, ChildrenUnread).toBool())
        return;
    try {
        (this->*fill)(item);
    } catch (const DbError& e) {
        showErrorBox(e.message());
    }
}

// Takes the unread mark off a top-level item before its rows are read. False
// when an earlier item's key equals this one's with ASCII letters compared
// ignoring case: the rows go below that first item, as the lookup finds it.
static bool takeUnreadMark(QTreeWidgetItem* item, int keyRole)
{
    item->setData(0, ChildrenUnread, QVariant());
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    QTreeWidget* tree = item->treeWidget();
    return treeItemAtIndex(tree, FindRootItem(tree, item->data(0, keyRole).toString())) == item;
}

void TAddrBook1::FillAddressBookTree()
{
    fillRootTree({TreeView1, TLabel2, DefaultAddressBook, &Globals().CurrentAddressBook, "AddrBookIcon", 0,
                  TreeItemKeys::BookName});
}

// The book items get their addresses when they are first opened
// (TreeView1Expanded); an item opened already is filled at once. The
// connection that worked here is kept for those reads, so that opening a book
// never asks for the password again.
void TAddrBook1::FillAddressItems()
{
    addressConnection_ = workingConnection(QStringLiteral("Addresses"));
    markItemsUnread(TreeView1, &TAddrBook1::fillBookAddresses);
}

void TAddrBook1::TreeView1Expanded(QTreeWidgetItem* item)
{
    readItemsOnce(item, &TAddrBook1::fillBookAddresses);
}

// One book's addresses, in the order of their last names (letter case
// ignored, equal names in the order they were written): the rows whose
// ADBOOKID equals the book's name with ASCII letters compared without regard
// to case. Only the columns the item texts show are read.
void TAddrBook1::fillBookAddresses(QTreeWidgetItem* book)
{
    // Two books whose names differ only in letter case: the addresses go
    // below the first.
    if (!takeUnreadMark(book, TreeItemKeys::BookName))
        return;
    const QString name = book->data(0, TreeItemKeys::BookName).toString();

    StatusProgress progress(QStringLiteral("Reading the addresses of ") + name);
    TableCursor cursor;
    openItemRows(cursor, QStringLiteral("Addresses"),
                 QStringLiteral("SELECT ID, LASTNAME, FIRSTNAME, HOMEPHONE FROM [Addresses] "
                                "WHERE ADBOOKID = %1 COLLATE NOCASE ORDER BY rowid")
                     .arg(sqlText(name)),
                 addressConnection_);
    cursor.setSort(QStringLiteral("LASTNAME"));
    Field id = cursor.fieldByName(QStringLiteral("ID"));
    Field last = cursor.fieldByName(QStringLiteral("LASTNAME"));
    Field first = cursor.fieldByName(QStringLiteral("FIRSTNAME"));
    Field phone = cursor.fieldByName(QStringLiteral("HOMEPHONE"));
    addRowItems(book, TreeItemKeys::BookName, cursor, progress, [&](QTreeWidgetItem* item) {
        const QString lastName = last.asString();
        const QString firstName = first.asString();
        item->setText(0, TreeText::addressItem(lastName, firstName, phone.value(), id.asInteger()));
        item->setData(0, TreeItemKeys::LastName, lastName);
        item->setData(0, TreeItemKeys::FirstName, firstName);
    });
}

void TAddrBook1::FillScheduleTree()
{
    fillRootTree({TreeView2, TLabel3, DefaultSchedule, &Globals().CurrentSchedule, "ScheduleIcon", 1,
                  TreeItemKeys::ScheduleName});
}

// The schedule items get their entries when they are first opened
// (TreeView2Expanded); an item opened already is filled at once.
void TAddrBook1::FillScheduleItems()
{
    scheduleConnection_ = workingConnection(QStringLiteral("ScheduleDetail"));
    markItemsUnread(TreeView2, &TAddrBook1::fillScheduleEntries);
}

void TAddrBook1::TreeView2Expanded(QTreeWidgetItem* item)
{
    readItemsOnce(item, &TAddrBook1::fillScheduleEntries);
}

// One schedule's entries: the rows whose ScheduleName equals the schedule's
// name with ASCII letters compared without regard to case, in the order they
// were written (the names all compare equal in the schedules' own order,
// which ignores letter case). Each text shows the row's own ScheduleName.
// Only the columns the item texts show are read.
void TAddrBook1::fillScheduleEntries(QTreeWidgetItem* schedule)
{
    if (!takeUnreadMark(schedule, TreeItemKeys::ScheduleName))
        return;
    const QString name = schedule->data(0, TreeItemKeys::ScheduleName).toString();

    StatusProgress progress(QStringLiteral("Reading the entries of ") + name);
    TableCursor cursor;
    openItemRows(cursor, QStringLiteral("ScheduleDetail"),
                 QStringLiteral("SELECT ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent "
                                "FROM [ScheduleDetail] WHERE ScheduleName = %1 COLLATE NOCASE ORDER BY rowid")
                     .arg(sqlText(name)),
                 scheduleConnection_);
    Field rowName = cursor.fieldByName(QStringLiteral("ScheduleName"));
    Field date = cursor.fieldByName(QStringLiteral("ScheduleDate"));
    Field begin = cursor.fieldByName(QStringLiteral("ScheduleBeginTime"));
    Field event = cursor.fieldByName(QStringLiteral("ScheduleEvent"));
    addRowItems(schedule, TreeItemKeys::ScheduleName, cursor, progress, [&](QTreeWidgetItem* item) {
        item->setText(0, TreeText::scheduleEntryItem(event.asString(), date.asString(), begin.asString(),
                                                     rowName.asString()));
    });
}

void TAddrBook1::FillNoteTree()
{
    fillRootTree({TreeView3, TLabel4, DefaultNote, &Globals().CurrentNote, "NoteBookIcon", 2, TreeItemKeys::NoteName});
}

void TAddrBook1::showCurrentAddressBook(const QString& name)
{
    TLabel2->setText(name);
}

// A click makes the item's book current, and for an address item also the
// address: book " - " last name " - " first name " - " phone as the item
// shows them, the names taken from the item's keys.
void TAddrBook1::TreeView1Click()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item)
        return;
    TGlobals& g = Globals();
    const QTreeWidgetItem* book = item->parent() ? item->parent() : item;
    g.CurrentAddressBook = book->data(0, TreeItemKeys::BookName).toString();
    if (item->parent()) {
        const QString separator = QStringLiteral(" - ");
        const QString last = item->data(0, TreeItemKeys::LastName).toString();
        const QString first = item->data(0, TreeItemKeys::FirstName).toString();
        // The phone is the item's third part after the two names; names
        // holding " - " are counted out by their own length.
        const QString text = item->text(0);
        const QString afterNames = text.mid(last.size() + first.size() + 2 * separator.size());
        const QString phone = afterNames.left(afterNames.lastIndexOf(separator));
        g.SelectedAddressName = g.CurrentAddressBook + separator + last + separator + first + separator + phone;
        g.SelectedLastName = last;
        g.SelectedFirstName = first;
    }
    showCurrentAddressBook(g.CurrentAddressBook);
}

void TAddrBook1::TreeView2Click()
{
    QTreeWidgetItem* item = TreeView2->currentItem();
    if (!item)
        return;
    Globals().CurrentSchedule = item->data(0, TreeItemKeys::ScheduleName).toString();
    TLabel3->setText(Globals().CurrentSchedule);
}

void TAddrBook1::TreeView3Click()
{
    QTreeWidgetItem* item = TreeView3->currentItem();
    if (!item)
        return;
    Globals().CurrentNote = item->data(0, TreeItemKeys::NoteName).toString();
    TLabel4->setText(Globals().CurrentNote);
}

void TAddrBook1::TreeView1DblClick()
{
    OpenAddressWindow(QStringLiteral("Name & Address - ") + Globals().SelectedAddressName);
}

void TAddrBook1::TreeView2DblClick()
{
    OpenScheduleWindow();
}

void TAddrBook1::TreeView3DblClick()
{
    OpenNoteWindow();
}
