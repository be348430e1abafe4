/*
 * Declares the dialog that picks the current address book from a list; showing it refills the
 * list, and its three buttons confirm, cancel or ask for help.
 */
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// Makes another address book current, without touching the address tree.
class TSelAdbk1 : public QDialog
{
    Q_OBJECT

public:
    explicit TSelAdbk1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ListView1Click();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    QLabel* Label1;
    QListWidget* ListView1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};
