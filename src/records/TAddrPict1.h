#pragma once

#include <QWidget>

class PictureView;

// "Picture": the picture of an address, large. A separate window made once
// at start-up; the names and addresses window shows it on a double click of
// its picture box after writing TGlobals::PictureFile and PictureCaption.
// Each time it becomes active it shows PictureFile, scaled up or down to fit
// the window. Closing hides it.
class TAddrPict1 : public QWidget
{
    Q_OBJECT

public:
    explicit TAddrPict1(QWidget* parent = nullptr);

    // What the window does each time it becomes active: loads PictureFile,
    // takes its caption and colours.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PictureView* ImageEnView1;
};
