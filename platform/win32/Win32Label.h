// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A STATIC on one line, sized to its caption in its font.

#include "platform/win32/Win32Child.h"

#include <string>

namespace platform::win32 {

class Win32Label : public Win32Control<toolkit::LabelPeer> {
public:
    explicit Win32Label(Win32Form& form);

    // A live label (the result) announces every caption it is handed.
    void Apply(const toolkit::ControlState& state) override;
    void SetCaption(const std::string& caption) override;

protected:
    std::optional<SIZE> OwnSize() override;

private:
    bool live_ = false;
};

} // namespace platform::win32
