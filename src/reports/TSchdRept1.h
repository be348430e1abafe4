#pragma once

#include "ReportWindow.h"

class QComboBox;
class QLabel;

// "Print Schedules": prints one schedule's line followed by its entries in
// date and time order.
class TSchdRept1 : public ReportWindow
{
    Q_OBJECT

public:
    explicit TSchdRept1(QWidget* parent = nullptr);

protected:
    void BuildSelection() override;
    QString reportTable() const override { return QStringLiteral("Schedule"); }
    bool printSelection(PageFrame& frame, QString* error) override;
    void FormShow() override;
    void closeOwnCursors() override;

private:
    void LoadSchedules();
    bool OpenScheduleDetails(QString* error);

    QLabel* Label1;
    QComboBox* CMBSCHEDULE;
    TableCursor details_;
};
