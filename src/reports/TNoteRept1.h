#pragma once

#include "ReportWindow.h"

class QComboBox;
class QLabel;
class QListWidget;

// "Print Notes": prints a line for each clip note picked, or for the one
// shown in the choice when none were gathered.
class TNoteRept1 : public ReportWindow
{
    Q_OBJECT

public:
    explicit TNoteRept1(QWidget* parent = nullptr);

protected:
    void BuildSelection() override;
    QString reportTable() const override { return QStringLiteral("NoteBook"); }
    bool printSelection(PageFrame& frame, QString* error) override;
    void FormShow() override;

private:
    void LoadNotes();
    bool NoteInList(const QString& name) const;
    void CMBNOTESClick();
    QStringList gathered() const;

    QLabel* Label1;
    QComboBox* CMBNOTES;
    QListWidget* ListBox2;
};
