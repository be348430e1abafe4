#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTabBar>

// The names window's row of letter tabs along its bottom, drawn by the bar
// itself: each tab a box of the strip colour (the chosen one in the selected
// colour) with a grey line at its sides and foot, its letter in the middle in
// the text colour. A style sheet on a bar of 26 tabs measured every tab
// through its rules, several times over, whenever the window opened.
class LetterTabs : public QTabBar
{
    Q_OBJECT

public:
    struct Colors
    {
        QColor strip;
        QColor selected;
        QColor text;
    };

    explicit LetterTabs(QWidget* parent = nullptr);

    void setColors(const Colors& colors);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A tab's letter with its box: the line at each side and five pixels of
    // room each way, the neighbours sharing the line between them.
    QRect boxOf(int index) const;

    Colors colors_;
    // Letter widths in the type they were measured in; a bar of 26 tabs is
    // laid out often.
    mutable QFont measuredFont_;
    mutable QHash<QString, int> widths_;
};
