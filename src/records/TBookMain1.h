#pragma once

#include "RecordWindow.h"

class PictureView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Create and Maintain Address Books": the rows of AddrBook. A book's name
// is the key its addresses hold (Addresses.ADBOOKID), so it is typed only on
// a new row, and a book that still has addresses cannot be deleted. Made
// once at start-up; closing hides it, and the main window rebuilds its
// address tree when books were added or deleted.
class TBookMain1 : public RecordWindow
{
    Q_OBJECT

public:
    explicit TBookMain1(QWidget* parent = nullptr);

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* DBEdit1; // AddrBookName
    QLineEdit* DBEdit2; // AddrBookDesc
    QLineEdit* DBEdit3; // AddrBookIcon
    QPlainTextEdit* DBMemo1; // Comments
    PictureView* Image1;
    QLabel* DBText4; // DateUpdated
    QLabel* DBText5; // DateCreated
    QLineEdit* Edit2; // the find box
};
