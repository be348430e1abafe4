#pragma once

#include "app/TGlobals.h"

#include <QFrame>

// A box that shows one of the program's colours as its background and holds
// no text. It keeps the colour value as given, so a system colour stays a
// system colour until the user picks another.
class ColorBox : public QFrame
{
    Q_OBJECT

public:
    explicit ColorBox(QWidget* parent = nullptr);

    TColor color() const { return color_; }
    void setColor(TColor color);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor color_ = 0;
};
