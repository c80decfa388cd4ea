// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Button.h"

#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>

namespace platform::win32 {

Win32Button::Win32Button(Win32Form& form) : Win32Control(form, WC_BUTTONW, BS_PUSHBUTTON, 0) {}

void Win32Button::SetCaption(const std::string& caption) {
    SetWindowTextW(Window(), Utf8ToWide(caption).c_str());
}

void Win32Button::Click() {
    // As the mouse would: a disabled button or form takes no click.
    if (IsWindowEnabled(Window()) && IsWindowEnabled(Form().Window())) {
        SendMessageW(Window(), BM_CLICK, 0, 0);
    }
}

void Win32Button::Command(WORD code) {
    // Every press is reported, whatever its route: a modal box's loop dispatches the messages of
    // a disabled form too, and any program can post a button a click, a Space press or its
    // WM_COMMAND. The layer decides whether it counts.
    if (code == BN_CLICKED && clicked_) {
        clicked_();
    }
}

} // namespace platform::win32
