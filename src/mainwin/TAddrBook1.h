#pragma once

#include "SettingsFiles.h"

#include <QMainWindow>

class QMdiArea;
class TDBLogin1;
class TLoadForm1;

// The main window: the multiple-document frame that every command starts
// from. Its first showing brings the program up (FormShow); closing it writes
// the options and ends the program (FormClose).
class TAddrBook1 : public QMainWindow
{
    Q_OBJECT

public:
    // `appDir` is the folder of the program's files (the executable's folder
    // unless --data-dir named another). The splash window is destroyed at the
    // end of the first showing.
    TAddrBook1(const QString& appDir, TLoadForm1* splash);
    ~TAddrBook1() override;

    // Asks for the database password when none is held, then stores the login
    // connection string in TGlobals. False when the user cancelled.
    bool BuildLoginConnection(const QString& databasePath);

    // True once the first showing ran to its end.
    bool startedUp() const { return startedUp_; }

    void setLoginDialog(TDBLogin1* dialog) { loginDialog_ = dialog; }

    const StoredGeometry& storedGeometry() const { return stored_; }

    QMdiArea* MDIArea() const { return mdiArea_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void ApplyColors();
    bool prepareDatabase();
    void fillNameTables();
    void endStartup(const QString& message);

    QString appDir_;
    TLoadForm1* splash_;
    TDBLogin1* loginDialog_ = nullptr;
    QMdiArea* mdiArea_;
    StoredGeometry stored_;
    bool shownOnce_ = false;
    bool startedUp_ = false;
};
