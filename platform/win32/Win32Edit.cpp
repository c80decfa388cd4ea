// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Edit.h"

#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>

namespace platform::win32 {

Win32Edit::Win32Edit(Win32Form& form)
    : Win32Control(form, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
    SetWindowSubclass(Window(), SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

Win32Edit::~Win32Edit() {
    RemoveWindowSubclass(Window(), SubclassProc, 0);
}

void Win32Edit::Apply(const toolkit::ControlState& state) {
    // Counted in UTF-16 units, as the layer counts; 0 is the EDIT's own largest limit.
    SendMessageW(Window(), EM_LIMITTEXT, static_cast<WPARAM>(state.MaxLength), 0);
    ApplyControl(state);
}

void Win32Edit::SetText(const std::string& text) {
    reported_ = false;
    const std::wstring wide = Utf8ToWide(text);
    SetWindowTextW(Window(), wide.c_str());
    // Typing goes on after the text.
    SendMessageW(Window(), EM_SETSEL, wide.size(), wide.size());
    if (!reported_) {
        Report(); // an EDIT that does not notify WM_SETTEXT
    }
}

void Win32Edit::Command(WORD code) {
    if (code == EN_CHANGE) {
        Report();
    }
}

void Win32Edit::Report() {
    reported_ = true;
    if (changed_) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(Window(), text.data(), static_cast<int>(text.size()))));
        changed_(std::u16string(text.begin(), text.end()));
    }
}

void Win32Edit::FontChanged() {
    // WM_SETFONT sets the margins from the font; two wide letters need the room of the box.
    const int margin = Form().Scale(1);
    SendMessageW(Window(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(margin, margin));
}

LRESULT Win32Edit::Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    // A press on the box within the double-click time of the last one is a double click, also
    // when the focus left the box in between (a click, Tab, a click): the EDIT selects a word
    // then and keeps away the focus. A box without the focus takes it as the first press.
    if (message == WM_LBUTTONDBLCLK && GetFocus() != Window()) {
        return DefSubclassProc(Window(), WM_LBUTTONDOWN, wParam, lParam);
    }
    if (message == WM_CHAR && IsHighSurrogate(static_cast<wchar_t>(wParam))) {
        pendingHigh_ = static_cast<wchar_t>(wParam);
        return 0;
    }
    if (message == WM_CHAR) {
        const wchar_t high = pendingHigh_;
        pendingHigh_ = 0;
        if (IsLowSurrogate(static_cast<wchar_t>(wParam))) {
            // The pair as one replacement, when both halves fit the limit: EM_REPLACESEL would
            // take what fits of it, half a character.
            DWORD start = 0;
            DWORD end = 0;
            SendMessageW(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            const auto kept = static_cast<LRESULT>(GetWindowTextLengthW(Window())) -
                              static_cast<LRESULT>(end - start);
            if (high != 0 && kept + 2 <= SendMessageW(Window(), EM_GETLIMITTEXT, 0, 0)) {
                const wchar_t pair[] = {high, static_cast<wchar_t>(wParam), L'\0'};
                SendMessageW(Window(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pair));
            }
            return 0;
        }
    }
    return DefSubclassProc(Window(), message, wParam, lParam);
}

LRESULT CALLBACK Win32Edit::SubclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    return reinterpret_cast<Win32Edit*>(self)->Subclassed(message, wParam, lParam);
}

} // namespace platform::win32
