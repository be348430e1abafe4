#pragma once

#include "app/TGlobals.h"

#include <QString>
#include <QStringList>

// What one entry of a schedule's day holds, on screen and in its row of
// ScheduleDetail.
struct PlannerEntry
{
    int beginSlot = 0;
    int endSlot = 1; // the slot after the last one covered, at most 96
    QStringList lines;
    TColor backgroundColor = 0x00FFFFFF;
    TColor textColor = 0x00000000;
    QString fontName;
    int fontSize = 0; // points; 0: the planner's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The row's ID; 0 until the entry has been written.
    qint64 tag = 0;

    friend bool operator==(const PlannerEntry&, const PlannerEntry&) = default;
};
