// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

namespace platform {

class TWinControl;

namespace toolkit {
class FormPeer;
}

// Chains the controls by TabOrder (equal ones in creation order) and puts the focus on the first
// tab stop.
void ChainTabOrder(toolkit::FormPeer& form, std::vector<TWinControl*> controls);

} // namespace platform
