// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/TabOrder.h"

#include "platform/widgets/Controls.h"

#include <algorithm>

namespace platform {

// Turns a list of components into a focus order and walks it. TabOrdered filters and sorts the
// window controls, and NextTabStop searches that list in either direction; FirstTabStop is the
// same search started from no control. The pointers returned are borrowed from components, so they
// last only as long as their owners.
std::vector<TWinControl*> TabOrdered(const std::vector<std::unique_ptr<TComponent>>& components) {
    std::vector<TWinControl*> controls;
    for (const std::unique_ptr<TComponent>& component : components) {
        if (auto* control = dynamic_cast<TWinControl*>(component.get())) {
            controls.push_back(control);
        }
    }
    // The sort must be stable: controls with equal TabOrder keep their order in components.
    std::stable_sort(controls.begin(), controls.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return controls;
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
