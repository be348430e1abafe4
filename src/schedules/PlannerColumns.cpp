/*
 * Gives each span a column and a column count, so overlapping spans stand side by side. Spans are
 * taken by begin slot, with longer spans first on a tie. Each span takes the first column whose
 * last end is at or before its begin, or else opens a new column. For example, [0,4), [1,2), [2,3)
 * and [5,6) get columns 0, 1 and 1 with a count of 2, and 0 with a count of 1.
 */
#include "PlannerColumns.h"

#include <algorithm>
#include <numeric>

namespace PlannerColumns {

std::vector<Place> placeSideBySide(const std::vector<Span>& spans)
{
    std::vector<Place> places(spans.size());
    std::vector<std::size_t> order(spans.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&spans](std::size_t a, std::size_t b) {
        return spans[a].beginSlot != spans[b].beginSlot ? spans[a].beginSlot < spans[b].beginSlot
                                                        : spans[a].endSlot > spans[b].endSlot;
    });
    std::size_t groupStart = 0;
    int groupEnd = -1;
    std::vector<int> columnEnds; // where the last item of each column ends
    const auto closeGroup = [&](std::size_t upTo) {
        for (std::size_t i = groupStart; i < upTo; ++i)
            places[order[i]].columns = static_cast<int>(columnEnds.size());
        columnEnds.clear();
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Span& span = spans[order[i]];
        // A span that starts at or after the latest end seen so far overlaps nothing before it.
        // The group so far is closed, and all its spans share the group's column count.
        if (span.beginSlot >= groupEnd && i > groupStart) {
            closeGroup(i);
            groupStart = i;
        }
        const auto free = std::find_if(columnEnds.begin(), columnEnds.end(),
                                       [&span](int end) { return end <= span.beginSlot; });
        if (free == columnEnds.end()) {
            columnEnds.push_back(span.endSlot);
            places[order[i]].column = static_cast<int>(columnEnds.size()) - 1;
        } else {
            *free = span.endSlot;
            places[order[i]].column = static_cast<int>(free - columnEnds.begin());
        }
        groupEnd = std::max(groupEnd, span.endSlot);
    }
    closeGroup(order.size());
    return places;
}

} // namespace PlannerColumns
