// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Edit.h"

#include "platform/widgets/TextRules.h"
#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32Text.h"

#include <algorithm>
#include <commctrl.h>
#include <utility>

namespace platform::win32 {

namespace {

// The characters that Ctrl+Z and Ctrl+Y type (SUB and EM).
constexpr WPARAM kCtrlZ = 0x1A;
constexpr WPARAM kCtrlY = 0x19;

} // namespace

Win32Edit::Win32Edit(Win32Form& form)
    : Win32Control(form, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
    SetWindowSubclass(Window(), SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

Win32Edit::~Win32Edit() {
    RemoveWindowSubclass(Window(), SubclassProc, 0);
}

void Win32Edit::Apply(const toolkit::ControlState& state) {
    // The layer keeps the whole characters that fit its limit. The EDIT takes two UTF-16 units
    // more, the code point after the last one that fits, by which the layer knows where that
    // character ends; a longer paste (a megabyte) is cut there by the EDIT instead of being laid
    // out whole. Without a limit the EDIT's own largest (0).
    const WPARAM limit = state.MaxLength > 0 ? static_cast<WPARAM>(state.MaxLength) + 2 : 0;
    SendMessageW(Window(), EM_LIMITTEXT, limit, 0);
    ApplyControl(state);
}

void Win32Edit::SetText(const std::string& text) {
    const std::wstring wide = Utf8ToWide(text);
    if (reporting_ || asking_) {
        Correct(wide);
        return;
    }
    reported_ = false;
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

std::wstring Win32Edit::Text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(Window(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void Win32Edit::Report() {
    reported_ = true;
    if (changed_ && !correcting_) {
        const std::wstring text = Text();
        DWORD caret = 0;
        SendMessageW(Window(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        const bool nested = std::exchange(reporting_, true);
        changed_(std::u16string(text.begin(), text.end()), caret);
        reporting_ = nested;
        FollowUndo();
    }
}

bool Win32Edit::Ask(toolkit::TUndoRequest request) {
    if (!undo_) {
        return false;
    }
    const bool nested = std::exchange(asking_, true);
    const bool answer = undo_(request);
    asking_ = nested;
    FollowUndo();
    return answer;
}

void Win32Edit::FollowUndo() {
    if (undo_ && !undo_(toolkit::TUndoRequest::CanUndo)) {
        SendMessageW(Window(), EM_EMPTYUNDOBUFFER, 0, 0);
    }
}

void Win32Edit::Correct(const std::wstring& kept) {
    // An edit of the EDIT's own, which gives its context menu an Undo item; the caret after the
    // part replaced.
    correcting_ = true;
    const std::wstring was = Text();
    const auto [head, tail] = Difference(was, kept);
    if (was != kept) {
        const std::wstring inserted = kept.substr(head, kept.size() - tail - head);
        SendMessageW(Window(), EM_SETSEL, head, was.size() - tail);
        SendMessageW(Window(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
    }
    correcting_ = false;
    if (Text() != kept) {
        SetWindowTextW(Window(), kept.c_str());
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
    switch (message) {
    case WM_UNDO:
    case EM_UNDO:
        return Ask(toolkit::TUndoRequest::Undo) ? TRUE : FALSE;
    case EM_CANUNDO:
        return Ask(toolkit::TUndoRequest::CanUndo) ? TRUE : FALSE;
    case WM_CHAR:
        // Ctrl+Z (with Shift held: redo) and Ctrl+Y, which the EDIT would take as its own undo
        // and as nothing.
        if (wParam == kCtrlZ) {
            Ask(IsKeyDown(VK_SHIFT) ? toolkit::TUndoRequest::Redo : toolkit::TUndoRequest::Undo);
            return 0;
        }
        if (wParam == kCtrlY) {
            Ask(toolkit::TUndoRequest::Redo);
            return 0;
        }
        break;
    default:
        break;
    }
    if (message == WM_CHAR && IsHighSurrogate(static_cast<wchar_t>(wParam))) {
        pendingHigh_ = static_cast<wchar_t>(wParam);
        return 0;
    }
    if (message == WM_CHAR) {
        const wchar_t high = pendingHigh_;
        pendingHigh_ = 0;
        if (IsLowSurrogate(static_cast<wchar_t>(wParam))) {
            // The pair as one replacement, which the layer judges whole.
            if (high != 0) {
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
