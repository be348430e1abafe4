#pragma once

#include "RecordWindow.h"

class QLabel;
class QLineEdit;

// "Create and Change Name and Address Types": the rows of AddrType. An
// address holds its type by name (Addresses.ADTYPE), so a type that
// addresses use cannot be deleted. Lighter than the address books window: no
// checks on Save, no find box, no icon, no tree to rebuild, and the main
// window's own Cut, Copy and Paste. Made once at start-up; closing hides it.
//
// Its name entry is typed only on a new row, but stays open until the next
// completed move: a type just saved can still be renamed and saved again.
class TAddrType1 : public RecordWindow
{
    Q_OBJECT

public:
    explicit TAddrType1(QWidget* parent = nullptr);

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* DBEdit1; // TPTYPE
    QLineEdit* DBEdit2; // TPDESC
    QLabel* DBText4;    // DateUpdated
    QLabel* DBText5;    // DateCreated
};
