// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/TabOrder.h"

#include "platform/widgets/Controls.h"

#include <algorithm>

namespace platform {

void ChainTabOrder(toolkit::FormPeer& form, std::vector<TWinControl*> controls) {
    std::stable_sort(controls.begin(), controls.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<toolkit::ControlPeer*> peers;
    peers.reserve(controls.size());
    for (TWinControl* control : controls) {
        peers.push_back(&control->Peer());
    }
    form.SetTabOrder(peers);
    const auto first = std::find_if(controls.begin(), controls.end(),
                                    [](TWinControl* control) { return control->TabStop(); });
    if (first != controls.end()) {
        (*first)->Peer().SetFocus();
    }
}

} // namespace platform
