// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A push BUTTON, never a default button. It clicks only while it and its form are enabled.

#include "platform/win32/Win32Child.h"

#include <functional>
#include <string>

namespace platform::win32 {

class Win32Button : public Win32Control<toolkit::ButtonPeer> {
public:
    explicit Win32Button(Win32Form& form);

    void SetCaption(const std::string& caption) override;
    void SetOnClick(std::function<void()> clicked) override { clicked_ = std::move(clicked); }
    void Click() override;

    void Command(WORD code) override;

private:
    std::function<void()> clicked_;
};

} // namespace platform::win32
