#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Set Database Password": sets, changes or removes the password of the
// database file. The current password is asked first when the file has one;
// the new one is typed twice. Leaving both new entries empty removes the
// password. The caller closes the windows that show records before showing
// it: the file is replaced by a converted copy.
class TSetPassword1 : public QDialog
{
    Q_OBJECT

public:
    TSetPassword1(const QString& databasePath, QWidget* parent = nullptr);

    // The password the file has after the dialog was accepted.
    const QString& newPassword() const { return newPassword_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();
    void tellAndFocus(const QString& message, QLineEdit* entry);

    QString databasePath_;
    bool protected_ = false;
    QString newPassword_;

    QLabel* IntroLabel;
    QLabel* CurrentLabel;
    QLineEdit* CurrentEdit;
    QLabel* NewLabel;
    QLineEdit* NewEdit;
    QLabel* ConfirmLabel;
    QLineEdit* ConfirmEdit;
    QLabel* NoteLabel;
    QDialogButtonBox* Buttons;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
