// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/ReadingOrder.h"

#include "platform/widgets/Ordering.h"

#include <algorithm>
#include <utility>

namespace platform {

std::vector<TReadingPlace> ReadingPlaces(const std::vector<toolkit::TRect>& bounds) {
    std::vector<std::pair<int, std::size_t>> tops;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        tops.emplace_back(bounds[i].Top, i);
    }
    const std::vector<std::size_t> byTop = OrderedIndices(std::move(tops));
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
        std::vector<std::pair<int, std::size_t>> lefts;
        for (auto member = first; member != last; ++member) {
            lefts.emplace_back(bounds[*member].Left, *member);
        }
        for (const std::size_t member : OrderedIndices(std::move(lefts))) {
            places[member] = {row, index++};
        }
        first = last;
    }
    return places;
}

} // namespace platform
