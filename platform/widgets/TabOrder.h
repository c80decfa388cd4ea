// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <vector>

namespace platform {

class TComponent;
class TWinControl;

// The controls among components in tab order: by TabOrder, equal ones in creation order.
std::vector<TWinControl*> TabOrdered(const std::vector<std::unique_ptr<TComponent>>& components);

// The first tab stop of ordered; null when there is none.
TWinControl* FirstTabStop(const std::vector<TWinControl*>& ordered);

// Where Tab (backwards: Shift+Tab) moves the focus from the control from: the next tab stop
// after it in ordered (the one before it), round the end; from need not be a tab stop itself.
// From no control (null, or one not in ordered), Tab reaches the first tab stop and Shift+Tab
// the last. Null when there is no tab stop.
TWinControl* NextTabStop(const std::vector<TWinControl*>& ordered, const TWinControl* from,
                         bool backwards);

} // namespace platform
