/*
 * Lets the user print a schedule: one box of schedule names, reloaded from the Schedule table on
 * each showing. BuildSelection composes SqlText for the chosen name. When printing, the
 * ScheduleDetail table is opened with variant B, sorted and filtered to that schedule, and passed
 * with Query to PrintSchedule. details_ stays open after the print until closeOwnCursors closes
 * it.
 */
#include "TSchdRept1.h"

#include "ReportPrinting.h"
#include "ReportStatements.h"
#include "data/OpenWindowTable.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

TSchdRept1::TSchdRept1(QWidget* parent)
    : ReportWindow(parent, QStringLiteral("TSchdRept1"), QStringLiteral("Print Schedules"),
                   QStringLiteral("printing_schedules.htm"), QStringLiteral("Select Schedule to Print"), true)
{
    CMBSCHEDULE = new QComboBox;
    CMBSCHEDULE->setObjectName(QStringLiteral("CMBSCHEDULE"));
    CMBSCHEDULE->setToolTip(QStringLiteral("Click on Schedule to Print"));
    CMBSCHEDULE->setEditable(true);
    CMBSCHEDULE->setInsertPolicy(QComboBox::NoInsert);
    Label1 = new QLabel(QStringLiteral("Select Schedule to Print"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(CMBSCHEDULE);
    CMBSCHEDULE->setAccessibleName(Label1->text());

    auto* column = new QVBoxLayout(choices());
    column->setContentsMargins(30, 10, 30, 10);
    column->addWidget(Label1);
    column->addWidget(CMBSCHEDULE);
    column->addStretch();
    resize(342, 159);
}

void TSchdRept1::FormShow()
{
    LoadSchedules();
    CMBSCHEDULE->setFocus();
}

void TSchdRept1::LoadSchedules()
{
    CMBSCHEDULE->clear();
    TableCursor schedules;
    try {
        OpenWindowTable(schedules, QStringLiteral("Schedule"), OpenVariant::A);
        schedules.setSort(QStringLiteral("ScheduleName"));
        const Field name = schedules.fieldByName(QStringLiteral("ScheduleName"));
        for (schedules.first(); !schedules.eof(); schedules.next())
            CMBSCHEDULE->addItem(name.asString());
    } catch (const DbError&) {
    }
    if (CMBSCHEDULE->count() > 0)
        CMBSCHEDULE->setCurrentIndex(0);
}

void TSchdRept1::BuildSelection()
{
    SqlText = ReportStatements::scheduleSelection(CMBSCHEDULE->currentText());
}

bool TSchdRept1::OpenScheduleDetails(QString* error)
{
    // error must be non-null, since it is written on failure and tested below.
    details_.close();
    try {
        OpenWindowTable(details_, QStringLiteral("ScheduleDetail"), OpenVariant::B);
    } catch (const DbError& e) {
        details_.close();
        *error = e.message();
    }
    // Catches an open that fails without throwing as well. The fallback message is written only
    // when error is still empty, so a message already present is kept.
    if (!details_.isActive()) {
        if (error->isEmpty())
            *error = QStringLiteral("The schedule's entries could not be opened.");
        return false;
    }
    // Rows are ordered by schedule, then date, then begin time within a day.
    details_.setSort(QStringLiteral("ScheduleName;ScheduleDate;ScheduleBeginTime"));
    // The filter text limits the rows to the chosen schedule only once filtering is switched on.
    details_.setFilter(ReportStatements::scheduleDetailFilter(CMBSCHEDULE->currentText()));
    details_.setFiltered(true);
    return true;
}

bool TSchdRept1::printSelection(PageFrame& frame, QString* error)
{
    // The entries are opened before the job starts, so a failure leaves no
    // half job behind.
    if (!OpenScheduleDetails(error))
        return false;
    return ReportPrinting::PrintSchedule(frame, Query, details_, CMBSCHEDULE->currentText(), error);
}

void TSchdRept1::closeOwnCursors()
{
    details_.close();
}
