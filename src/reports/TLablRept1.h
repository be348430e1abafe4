#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Set Up Labels to Print": the label layout (columns, rows, spaces right
// and down), checked and kept in "LablSet.Ini".
class TLablRept1 : public QDialog
{
    Q_OBJECT

public:
    explicit TLablRept1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ReadLabelSetup();
    bool SaveLabelSetup();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
    QLineEdit* Edit3;
    QLabel* Label5;
    QLineEdit* Edit4;
    QLabel* Label6;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};
