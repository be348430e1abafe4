#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The password dialog, shown modally when the database file refuses the
// plain connection and no password is held yet.
class TDBLogin1 : public QDialog
{
    Q_OBJECT

public:
    explicit TDBLogin1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    QFrame* Panel1;
    QLabel* Label1; // "Enter User ID:", never visible
    QLabel* Label2; // "Enter Password:"
    QLineEdit* Edit1; // user entry, never visible
    QLineEdit* Edit2; // password entry
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};
