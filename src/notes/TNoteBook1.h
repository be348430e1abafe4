#pragma once

#include "records/RecordWindow.h"

class PictureView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Clip Notes": the rows of NoteBook, named pieces of free text. Nothing
// refers to a note by its name, so the name can be changed at any time and
// any note can be deleted.
//
// A child window inside the main window, made anew for every opening and
// freed when closed; several may be open at once. It opens on the note the
// main window made current, and once it has been activated its caption
// follows the note shown: name + " - " + description. The main window keeps
// its line in the window list in step with the caption, and merges its Edit
// menu into the main menu bar while it is the active child.
class TNoteBook1 : public RecordWindow
{
    Q_OBJECT

public:
    explicit TNoteBook1(QWidget* parent = nullptr);

    // The designed client area; the child window frame is sized around it.
    QSize sizeHint() const override { return {585, 348}; }

protected:
    void FormShow() override;
    void TSaveBtnClick() override;
    void ADODataSet1MoveComplete() override;

private:
    void FormActivate();
    void DBEdit1Change();
    void UpdateCaption();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* DBEdit1;      // NoteBookName
    QLineEdit* DBEdit2;      // NoteBookDesc
    QLineEdit* DBEdit3;      // NoteBookIcon
    QPlainTextEdit* DBMemo1; // NoteBookMemo
    PictureView* Image1;
    QLabel* DBText4; // DateUpdated
    QLabel* DBText5; // DateCreated

    // From the showing until the first activation: the caption the main
    // window gives a new window stays while the first note is found.
    bool opening_ = false;
    bool shownOnce_ = false;
};
