#include "TAddrBook1.h"

#include "TDBLogin1.h"
#include "TLoadForm1.h"
#include "SystemColors.h"
#include "WindowStyle.h"
#include "app/QuilleryApplication.h"
#include "app/TGlobals.h"
#include "data/DatabaseFile.h"
#include "data/DbError.h"
#include "data/DefaultRows.h"
#include "data/OpenWindowTable.h"
#include "data/TableCursor.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>

TAddrBook1::TAddrBook1(const QString& appDir, TLoadForm1* splash)
    : appDir_(appDir), splash_(splash)
{
    setObjectName(QStringLiteral("TAddrBook1"));
    setWindowTitle(QStringLiteral("Quillery"));
    setGeometry(15, 100, 800, 780);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(mdiArea_);

    setLoginStep([this](const QString& path) { return BuildLoginConnection(path); });
}

TAddrBook1::~TAddrBook1()
{
    setLoginStep({});
}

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
        // No stored geometry: keep 800 x 605 and centre on the desktop.
        move(screen->availableGeometry().center() - rect().center());
    }

    ReadColorFile(g, g.AppDir + QStringLiteral("/Colors.Ini"));
    ApplyColors();

    if (!prepareDatabase())
        return;
    try {
        fillNameTables();
    } catch (const DbError& e) {
        endStartup(e.message());
        return;
    }

    g.IconCount = 0;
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

// Opens each name table the way the trees do and gives an empty one its
// default row, so a first start has a current book, schedule and note.
void TAddrBook1::fillNameTables()
{
    TGlobals& g = Globals();
    struct NameTable
    {
        const DefaultRow& row;
        QString* current;
    };
    const NameTable tables[] = {
        {DefaultAddressBook, &g.CurrentAddressBook},
        {DefaultSchedule, &g.CurrentSchedule},
        {DefaultNote, &g.CurrentNote},
    };
    for (const NameTable& table : tables) {
        TableCursor cursor;
        OpenWindowTable(cursor, QLatin1String(table.row.table), OpenVariant::B);
        if (!cursor.isActive()) // the password dialog was cancelled
            throw DbError(QStringLiteral("The database file \"%1\" is protected by a password. "
                                         "Quillery cannot start without it.")
                              .arg(QDir::toNativeSeparators(g.DatabasePath)));
        cursor.setSort(QLatin1String(table.row.nameField));
        ensureDefaultRow(cursor, table.row);
        cursor.first();
        if (table.current->isEmpty())
            *table.current = cursor.fieldByName(QLatin1String(table.row.nameField)).asString();
    }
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

void TAddrBook1::ApplyColors()
{
    const TGlobals& g = Globals();
    setStyleSheet(QStringLiteral("QMainWindow { background: %1; color: %2; }")
                      .arg(toCss(g.MainStartColor), toCss(g.MainTextColor)));
    WindowStyle::setBold(this, g.UseBoldType);
}
