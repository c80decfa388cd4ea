// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Label.h"

#include "platform/win32/Win32Accessibility.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>

namespace platform::win32 {

// Keeps the caption only in the STATIC window: SetCaption writes it there as UTF-16, and OwnSize
// reads it back to measure it in pixels.
Win32Label::Win32Label(Win32Form& form)
    : Win32Control(form, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0) {}

void Win32Label::Apply(const toolkit::ControlState& state) {
    ApplyControl(state);
    live_ = state.Live;
    if (live_) {
        MarkLive(Window());
    }
}

void Win32Label::SetCaption(const std::string& caption) {
    SetWindowTextW(Window(), Utf8ToWide(caption).c_str());
    Resize();
    // Each caption the layer hands a live label is news, the same text again too; before the
    // window shows, it is not.
    if (live_ && IsWindowVisible(Window()) != FALSE) {
        AnnounceLive(Window());
    }
}

std::optional<SIZE> Win32Label::OwnSize() {
    // The caption's extent in the label's own font, one line high.
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(Window())) + 1, L'\0');
    // The count copied drops the terminating null, and GetWindowTextLengthW may have
    // overestimated.
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(Window(), caption.data(), static_cast<int>(caption.size()))));
    SIZE size{};
    const HDC dc = GetDC(Window());
    const HGDIOBJ previous = SelectObject(dc, CurrentFont());
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The height depends on the font alone, even for an empty caption.
    size.cy = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(Window(), dc);
    return size;
}

} // namespace platform::win32
