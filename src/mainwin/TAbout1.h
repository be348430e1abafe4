#pragma once

#include <QDialog>

class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;

// The About window: the program's name, version and maker, and a month
// calendar showing today. A double click on the version text opens the
// program's web page.
class TAbout1 : public QDialog
{
    Q_OBJECT

public:
    explicit TAbout1(QWidget* parent = nullptr);

    static const QString WebAddress;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void applyStyle();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void VersionLabelDblClick();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* DescriptionLabel;
    QLabel* VersionLabel;
    QFrame* CalendarPanel;
    QCalendarWidget* MonthCalendar1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};
