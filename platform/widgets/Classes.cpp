// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/Classes.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Forms.h"

namespace platform {

// Stores a component's name and runs event handlers behind a barrier that hands what they throw to
// the application. The name is stored first because an override of NameChanged reads Name().
void TComponent::SetName(const std::string& name) {
    name_ = name;
    NameChanged();
}

void Dispatch(const TNotifyEvent& handler) {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        // A thrown value that is no std::exception offers no message, so a fixed one is reported.
        Application->ShowException(Exception("Unknown exception"));
    }
}

} // namespace platform
