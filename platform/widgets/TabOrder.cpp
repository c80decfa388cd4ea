// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/TabOrder.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/Ordering.h"

#include <algorithm>
#include <utility>

namespace platform {

std::vector<TWinControl*> TabOrdered(const std::vector<std::unique_ptr<TComponent>>& components) {
    std::vector<TWinControl*> controls;
    std::vector<std::pair<int, std::size_t>> tabOrders;
    for (const std::unique_ptr<TComponent>& component : components) {
        if (auto* control = dynamic_cast<TWinControl*>(component.get())) {
            tabOrders.emplace_back(control->TabOrder(), controls.size());
            controls.push_back(control);
        }
    }
    std::vector<TWinControl*> ordered;
    for (const std::size_t index : OrderedIndices(std::move(tabOrders))) {
        ordered.push_back(controls[index]);
    }
    return ordered;
}

TWinControl* FirstTabStop(const std::vector<TWinControl*>& ordered) {
    return NextTabStop(ordered, nullptr, false);
}

TWinControl* NextTabStop(const std::vector<TWinControl*>& ordered, const TWinControl* from,
                         bool backwards) {
    const std::size_t count = ordered.size();
    const auto at = std::find(ordered.begin(), ordered.end(), from);
    // From nowhere, the walk starts just outside the list: before its first or after its last.
    std::size_t index = at != ordered.end() ? static_cast<std::size_t>(at - ordered.begin())
                        : backwards         ? 0
                                            : count - 1;
    for (std::size_t step = 0; step < count; ++step) {
        // Adding count before subtracting keeps the unsigned index from wrapping below zero. The
        // last of the count steps lands on from itself, so a lone tab stop yields itself.
        index = backwards ? (index + count - 1) % count : (index + 1) % count;
        if (ordered[index]->TabStop()) {
            return ordered[index];
        }
    }
    return nullptr;
}

} // namespace platform
