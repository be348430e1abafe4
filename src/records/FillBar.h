#pragma once

#include <QColor>
#include <QProgressBar>

// The record window's fill bar: how far through the table the current row
// lies, as a lowered bevel in the list colour filled from steel blue to
// silver, the percentage centred in the list text colour. Painted by the bar
// itself, so the window needs no style sheet for it.
class FillBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit FillBar(QWidget* parent = nullptr);

    void setColors(const QColor& background, const QColor& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_ = Qt::white;
    QColor text_ = Qt::black;
};
