#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a text to find. The schedule details window shows it modally and
// reads SearchText afterwards: the entry's text after OK or Enter, empty
// after Cancel, unchanged when the window is closed any other way.
class TTextSrch1 : public QDialog
{
    Q_OBJECT

public:
    explicit TTextSrch1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void Edit1ReturnPressed();

    QFrame* Panel1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};
