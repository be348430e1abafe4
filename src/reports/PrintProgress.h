#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The small window a long print job shows over its report window: the job's
// title, the page it has reached and a Cancel button. Cancel, Escape or
// closing the window asks the job to stop; the job notices at its next page.
// It is window-modal, so the windows the job reads from cannot be used or
// closed while it runs.
class PrintProgress : public QDialog
{
    Q_OBJECT

public:
    PrintProgress(QWidget* parent, const QString& jobTitle);

    // "Page N", for the page now starting.
    void showPage(int page);
    bool cancelRequested() const { return cancelRequested_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* JobLabel = nullptr;
    QLabel* PageLabel = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool cancelRequested_ = false;
};
