#pragma once

#include "records/RecordWindow.h"

class PictureView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Create and Maintain Schedules": the rows of Schedule. A schedule's
// entries hold its name (ScheduleDetail.ScheduleName), so the name is typed
// only on a new row, and a schedule that still has entries cannot be
// deleted. Made once at start-up; closing hides it, and the main window
// rebuilds its schedule tree when schedules were added or deleted.
class TSchdMain1 : public RecordWindow
{
    Q_OBJECT

public:
    explicit TSchdMain1(QWidget* parent = nullptr);

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* DBEdit1;      // ScheduleName
    QLineEdit* DBEdit2;      // ScheduleDesc
    QLineEdit* DBEdit3;      // ScheduleIcon
    QPlainTextEdit* DBMemo1; // ScheduleMemo
    PictureView* Image1;
    QLabel* DBText4;  // DateUpdated
    QLabel* DBText5;  // DateCreated
    QLineEdit* Edit2; // the find box
};
