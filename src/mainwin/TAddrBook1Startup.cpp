// The main window's first showing, which brings the program up, and its
// closing, which writes the options.
#include "TAddrBook1.h"

#include "BusyCursor.h"
#include "DatabaseCommands.h"
#include "FrameFit.h"
#include "TDBLogin1.h"
#include "WindowPlacement.h"
#include "TLoadForm1.h"
#include "TreeIcons.h"
#include "TreeItemKeys.h"
#include "UnsavedChanges.h"
#include "app/FilePaths.h"
#include "app/QuilleryApplication.h"
#include "app/TGlobals.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFile.h"
#include "data/DbError.h"
#include "data/OpenWindowTable.h"
#include "data/SqlConnection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

bool TAddrBook1::BuildLoginConnection(const QString& databasePath)
{
    return ::BuildLoginConnection(Globals(), databasePath, [this, databasePath] {
        TDBLogin1* dialog = loginDialog_ ? loginDialog_
                                         : qobject_cast<TDBLogin1*>(window(QStringLiteral("TDBLogin1")));
        if (dialog)
            DatabaseCommands::askPasswordUntilRight(dialog, databasePath, this);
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

    g.StartupSchedule.clear();
    g.CurrentNote.clear();
    g.AddressReportMode = QStringLiteral("A");

    g.AppDir = appDir_;
    g.DatabasePath = g.AppDir + QStringLiteral("/Quillery.Mdb");

    ReadOptionFile(g, g.AppDir + QStringLiteral("/Options.INI"), stored_);

    // The colours are applied once, over the defaults the file left: each
    // application restyles every control of the window. The window is placed
    // once its controls have their type and colours, and so their sizes.
    ReadColorFile(g, g.AppDir + QStringLiteral("/Colors.Ini"));
    ApplyColors();
    fitSelectionPane();
    placeAtStoredGeometry();

    if (!prepareDatabase())
        return;
    const auto fillTrees = [this] {
        FillAddressBookTree();
        FillAddressItems();
        FillScheduleTree();
        FillScheduleItems();
        FillNoteTree();
    };
    try {
        fillTrees();
    } catch (const DbError& e) {
        // A page start-up left unread may be why: then the file is damaged,
        // and the newest backup is offered as for any damaged file.
        const QString path = std::exchange(pagesUnread_, QString());
        const QString problem = path.isEmpty() ? QString() : checkWholeFile(path, std::exchange(pagesPassword_, QString()));
        if (problem.isEmpty() || !DatabaseCommands::offerRestoreOfDamaged(this, path, problem)) {
            endStartup(problem.isEmpty() ? e.message() : problem);
            return;
        }
        try {
            fillTrees();
        } catch (const DbError& again) {
            endStartup(again.message());
            return;
        }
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

// The stored values are the frame's geometry. They come from a text file, so
// they are brought inside the screen before the window takes them; what is
// written back at exit is then sound too. (The help viewer corrects and
// fits its own values when it opens.)
void TAddrBook1::placeAtStoredGeometry()
{
    // Sane numbers first (no screen given), then the screen they point at.
    const QRect asStored = fitStoredFrameInside(stored_.StoredLeft, stored_.StoredTop, stored_.StoredWidth,
                                                stored_.StoredHeight, QRect(), QSize());
    const QRect desk = WindowPlacement::availableAreaFor(asStored);
    if (stored_.StoredWidth > 0 && stored_.StoredHeight > 0) {
        WindowPlacement::placeFrame(this, fitFrameInside(asStored, desk, size()));
    } else if (!desk.isEmpty()) {
        // No stored geometry: a first start. The record windows were laid
        // out for a narrower desktop font than ours, so the window starts
        // large enough to show a maximized child whole when the desktop has
        // room, and is centred.
        const QSize size(qMin(qMax(width(), 1000), desk.width()), qMin(qMax(height(), 700), desk.height()));
        WindowPlacement::placeFrame(this, QRect(desk.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
}

namespace {

// What `work` returns, worked out under the busy cursor.
template <typename Work>
auto whileBusy(Work work)
{
    const BusyCursor busy;
    return work();
}

} // namespace

bool TAddrBook1::prepareDatabase()
{
    TGlobals& g = Globals();
    // Reading every page of a large file takes a while. The first start of a
    // day reads them before it takes its backup copy, so a damaged file is
    // never kept as a backup; the other starts read them just after the
    // window has painted (checkPagesAfterPaint), so start-up does not grow
    // with the file.
    //
    // Those reads and the copy run under the busy cursor (an encrypted file
    // of 100,000 addresses takes a third of a second on a fast machine);
    // the password dialog and the messages between them do not.
    const QDate today = QDate::currentDate();
    const bool backupDue = backup::dailyBackupDue(resolveFileName(g.AppDir, QStringLiteral("Quillery.Mdb")), today);
    DatabaseFileStatus status = whileBusy([&] { return prepareDatabaseFile(g.AppDir, backupDue); });
    if (status.damaged && DatabaseCommands::offerRestoreOfDamaged(this, status.path, status.message))
        status = whileBusy([&] { return prepareDatabaseFile(g.AppDir); });
    if (status.kind == DatabaseFileStatus::Unusable) {
        endStartup(status.message);
        return false;
    }
    if (status.kind == DatabaseFileStatus::Protected && g.DbPassword.isEmpty()) {
        // Asked here, before any table opens, so a wrong password can be
        // typed again; the tree fills then reuse it.
        if (!BuildLoginConnection(g.DatabasePath)) {
            endStartup(QStringLiteral("The database file \"%1\" is protected by a password, and "
                                      "none was given: Quillery cannot show its records without it.")
                           .arg(QDir::toNativeSeparators(status.path)));
            return false;
        }
        const QString problem = whileBusy([&] {
            const QString opened = backupDue ? checkWholeFile(status.path, g.DbPassword)
                                             : checkFileOpens(status.path, g.DbPassword);
            return opened.isEmpty() ? checkTables(status.path, g.DbPassword) : opened;
        });
        if (!problem.isEmpty()) {
            endStartup(problem);
            return false;
        }
        status.pagesRead = backupDue;
    }
    if (!status.pagesRead && status.kind != DatabaseFileStatus::Created) {
        pagesUnread_ = status.path;
        pagesPassword_ = g.DbPassword;
    }
    if (!status.readOnlyNotice.isEmpty()) {
        showStatusMessage(QStringLiteral("Read-only: changes cannot be saved"));
        QMessageBox notice(QMessageBox::Information, QStringLiteral("Quillery"), status.readOnlyNotice,
                           QMessageBox::Ok, this);
        notice.setObjectName(QStringLiteral("ReadOnlyNotice"));
        notice.exec();
    } else {
        // The first start of a day keeps a copy; a copy that fails is said
        // in the status bar and does not stop the program.
        QString error;
        whileBusy([&] { return backup::takeDailyBackup(status.path, g.DbPassword, today, 5, &error); });
        if (!error.isEmpty())
            showStatusMessage(error);
    }
    return true;
}

void TAddrBook1::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (!pagesUnread_.isEmpty() && startedUp_)
        QTimer::singleShot(0, this, &TAddrBook1::checkPagesAfterPaint);
}

// The pages start-up left unread, read once the window is up. A damaged file
// gets the same offer of the newest backup as at start-up; without one the
// program ends, as it would have before showing anything.
void TAddrBook1::checkPagesAfterPaint()
{
    const QString path = std::exchange(pagesUnread_, QString());
    const QString password = std::exchange(pagesPassword_, QString());
    // A command that gave the file a password or took it away replaced the
    // file with one it had checked itself.
    if (path.isEmpty() || sqlcipher::isPlaintextDatabase(path) != password.isEmpty())
        return;
    bool wrongPassword = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString problem = checkWholeFile(path, password, &wrongPassword);
    QApplication::restoreOverrideCursor();
    if (problem.isEmpty() || wrongPassword
        || DatabaseCommands::offerRestoreOfDamagedAfterStartUp(this, path, problem))
        return;
    startedUp_ = false; // nothing of this run is written back
    endStartup(problem);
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
    // Windows holding unsaved changes ask about them first; the user may
    // keep the program running.
    if (!UnsavedChanges::settleBeforeProgramEnds()) {
        event->ignore();
        return;
    }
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
    // The frame's geometry, as it is restored at the next start.
    const QRect frame = WindowPlacement::frameOf(this);
    stored_.StoredLeft = frame.x();
    stored_.StoredTop = frame.y();
    stored_.StoredHeight = frame.height();
    stored_.StoredWidth = frame.width();
    WriteOptionFile(Globals(), Globals().AppDir + QStringLiteral("/Options.INI"), stored_);
}
