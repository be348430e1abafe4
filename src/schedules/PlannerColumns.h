#pragma once

#include <vector>

// Where items of a day stand across the planner's width. Items that overlap,
// directly or through others, form a group that shares the width in equal
// columns; each item takes the first column free at its beginning, the
// earlier and longer ones first.
namespace PlannerColumns {

struct Span
{
    int beginSlot = 0;
    int endSlot = 1; // the slot after the last one covered
};

struct Place
{
    int column = 0;  // 0 = leftmost
    int columns = 1; // how many columns the item's group has
};

// One place for each span, in the order given.
std::vector<Place> placeSideBySide(const std::vector<Span>& spans);

} // namespace PlannerColumns
