// The main window's first showing, which brings the program up, and its
// closing, which writes the options.
#include "TAddrBook1.h"

#include "TDBLogin1.h"
#include "TLoadForm1.h"
#include "TreeIcons.h"
#include "TreeItemKeys.h"
#include "app/QuilleryApplication.h"
#include "app/TGlobals.h"
#include "data/DatabaseFile.h"
#include "data/DbError.h"
#include "data/OpenWindowTable.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

bool TAddrBook1::BuildLoginConnection(const QString& databasePath)
{
    return ::BuildLoginConnection(Globals(), databasePath, [this] {
        if (loginDialog_)
            loginDialog_->exec();
    });
}

void TAddrBook1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TAddrBook1::FormShow()
{
    TGlobals& g = Globals();
    resize(800, 605);

    SetDefaultColors(g);
    SetDefaultOptions(g);
    ApplyColors();
    fitSelectionPane();

    g.StartupSchedule.clear();
    g.CurrentNote.clear();
    g.AddressReportMode = QStringLiteral("A");

    g.AppDir = appDir_;
    g.DatabasePath = g.AppDir + QStringLiteral("/Quillery.Mdb");

    ReadOptionFile(g, g.AppDir + QStringLiteral("/Options.INI"), stored_);
    if (stored_.StoredWidth > 0 && stored_.StoredHeight > 0) {
        move(stored_.StoredLeft, stored_.StoredTop);
        resize(stored_.StoredWidth, stored_.StoredHeight);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // No stored geometry: a first start. The record windows were laid
        // out for a narrower desktop font than ours, so the window starts
        // large enough to show a maximized child whole when the desktop has
        // room, and is centred.
        const QRect desk = screen->availableGeometry();
        resize(qMin(qMax(width(), 1000), desk.width()), qMin(qMax(height(), 700), desk.height()));
        move(desk.center() - rect().center());
    }

    ReadColorFile(g, g.AppDir + QStringLiteral("/Colors.Ini"));
    ApplyColors();

    if (!prepareDatabase())
        return;
    try {
        FillAddressBookTree();
        FillAddressItems();
        FillScheduleTree();
        FillScheduleItems();
        FillNoteTree();
    } catch (const DbError& e) {
        endStartup(e.message());
        return;
    }

    ShowMainPicture();

    // What the tree shows as current is what the commands use: the book the
    // option file named when the tree has it, otherwise the first book.
    if (TreeView1->topLevelItemCount() > 0) {
        QTreeWidgetItem* book = TreeView1->currentItem();
        if (!book || book->parent()) {
            book = TreeView1->topLevelItem(0);
            TreeView1->setCurrentItem(book);
        }
        g.CurrentAddressBook = book->data(0, TreeItemKeys::BookName).toString();
        showCurrentAddressBook(g.CurrentAddressBook);
    }

    PageControl1->setCurrentIndex(0);

    treeIcons_->forgetFiles(g);
    g.DbPassword.clear();
    g.DbUserId = QStringLiteral("Administrator");
    g.SearchMode = QStringLiteral("S");
    g.AddressesChanged = false;
    g.PictureFile.clear();
    g.PictureCaption.clear();

    if (splash_) {
        splash_->hide();
        splash_->deleteLater();
        splash_ = nullptr;
    }
    startedUp_ = true;
}

bool TAddrBook1::prepareDatabase()
{
    const DatabaseFileStatus status = prepareDatabaseFile(Globals().AppDir);
    if (status.kind == DatabaseFileStatus::Unusable) {
        endStartup(status.message);
        return false;
    }
    return true;
}

// Start-up cannot go on (the file is not a usable database, or it could not
// be opened): say why, and end the program without touching any file.
void TAddrBook1::endStartup(const QString& message)
{
    if (splash_) {
        splash_->hide();
        splash_->deleteLater();
        splash_ = nullptr;
    }
    showErrorBox(message);
    QTimer::singleShot(0, this, &QWidget::close);
}

void TAddrBook1::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
    // The secondary windows are separate top-level windows; they go with
    // the main window.
    if (event->isAccepted()) {
        for (const QPointer<QWidget>& w : std::as_const(windows_)) {
            if (w)
                w->hide();
        }
    }
}

void TAddrBook1::FormClose()
{
    if (!startedUp_)
        return;
    stored_.StoredLeft = x();
    stored_.StoredTop = y();
    stored_.StoredHeight = height();
    stored_.StoredWidth = width();
    WriteOptionFile(Globals(), Globals().AppDir + QStringLiteral("/Options.INI"), stored_);
}
