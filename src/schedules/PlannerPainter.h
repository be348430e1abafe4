#pragma once

#include "BoxedText.h"
#include "PlannerEntry.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRect>
#include <vector>

class PlannerItem;
class QPainter;

// What one paint of the day planner needs to know about it.
struct PlannerScene
{
    QFont font; // the planner's own: slot labels and item captions
    QColor background;
    QColor text;
    QColor highlight;
    int slotHeight = 1;
    int timeColumnWidth = 0;
    int width = 0;      // of the viewport
    int contentTop = 0; // the content's y at the viewport's top
    int activeBegin = 0;
    int activeEnd = 0;
    int markBegin = -1; // [markBegin, markEnd): the period the right button marks
    int markEnd = -1;
    int cellsBegin = -1; // [cellsBegin, cellsEnd): the selected cells, when shown
    int cellsEnd = -1;
    bool shadow = true;
};

// How one item looks at its present size, kept with the item so that a
// paint only draws: its outline, caption band and shadow as paths at its
// own origin, its font, and its texts laid out. Made again when the item's
// entry, its size or the planner's font is no longer what it was made for.
struct PlannerItemLook
{
    PlannerEntry entry;
    QSize size;
    QFont plannerFont;
    bool rounded = true;

    QPainterPath body;
    QPainterPath band;     // the caption band: the top of the body
    QPainterPath shadow;
    QPainterPath outline;  // the body's edge one pixel wide
    QPainterPath selected; // and two pixels wide, on the selected item
    QColor back;
    QColor ink;
    QColor bandColor;
    QColor border;
    bool oneLine = false; // too low for a band: text, then the time span
    BoxedText text;
    QPointF textAt;
    BoxedText caption;
    QPointF captionAt;
};

// Paints the planner's slots and items onto any QPainter: the planner's
// viewport, or a picture in a benchmark.
class PlannerPainter
{
public:
    static constexpr int ShadowOffset = 3;
    static constexpr int ItemRadius = 5;

    // The height of the band along an item's top that shows its time span.
    static int captionHeight(const QFont& plannerFont);
    // An entry's own font, on the planner's.
    static QFont itemFont(const QFont& plannerFont, const PlannerEntry& entry);

    // The rows of the slots that meet `area` (viewport coordinates), with
    // their lines and time labels.
    void paintSlots(QPainter& p, const PlannerScene& scene, const QRect& area);
    // The item, at `r` in viewport coordinates.
    void paintItem(QPainter& p, const PlannerScene& scene, const PlannerItem& item, const QRect& r);

private:
    const PlannerItemLook& lookOf(const PlannerItem& item, const PlannerScene& scene, const QSize& size);
    void layLabels(const PlannerScene& scene);

    // The 96 slot labels, laid out for one font, column width and slot height.
    std::vector<BoxedText> labels_;
    QFont labelsFont_;
    QSize labelsBox_;
};
