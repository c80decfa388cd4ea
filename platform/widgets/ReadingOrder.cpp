// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/ReadingOrder.h"

#include <algorithm>
#include <numeric>

namespace platform {

std::vector<TReadingPlace> ReadingPlaces(const std::vector<toolkit::TRect>& bounds) {
    std::vector<std::size_t> byTop(bounds.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&bounds](std::size_t a, std::size_t b) {
        return bounds[a].Top < bounds[b].Top;
    });
    std::vector<TReadingPlace> places(bounds.size());
    int index = 0;
    int row = 0;
    for (auto first = byTop.begin(); first != byTop.end(); ++row) {
        // The row grows downwards with each control that starts above its bottom.
        int bottom = bounds[*first].Top + std::max(bounds[*first].Height, 1);
        auto last = first + 1;
        while (last != byTop.end() && bounds[*last].Top < bottom) {
            bottom = std::max(bottom, bounds[*last].Top + std::max(bounds[*last].Height, 1));
            ++last;
        }
        std::vector<std::size_t> members(first, last);
        std::stable_sort(members.begin(), members.end(), [&bounds](std::size_t a, std::size_t b) {
            return bounds[a].Left < bounds[b].Left || (bounds[a].Left == bounds[b].Left && a < b);
        });
        for (const std::size_t member : members) {
            places[member] = {row, index++};
        }
        first = last;
    }
    return places;
}

} // namespace platform
