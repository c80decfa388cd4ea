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

bool Win32Button::Pressable() const {
    return IsWindowEnabled(Window()) && IsWindowEnabled(Form().Window());
}

void Win32Button::Click() {
    if (Pressable()) {
        SendMessageW(Window(), BM_CLICK, 0, 0);
    }
}

void Win32Button::Command(WORD code) {
    // A disabled form takes no input, but the messages of its windows still arrive: a modal
    // box's loop dispatches them, and any program can post a button a click, a Space press or
    // its WM_COMMAND. Only a button that can be pressed clicks.
    if (code == BN_CLICKED && clicked_ && Pressable()) {
        clicked_();
    }
}

} // namespace platform::win32
