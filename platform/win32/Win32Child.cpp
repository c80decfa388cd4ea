// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Child.h"

#include "platform/win32/Win32Accessibility.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>

namespace platform::win32 {

namespace {

constexpr wchar_t kChildProperty[] = L"KockadobasChild";
// The subclass that reports the focus; the edit box's own is 0.
constexpr UINT_PTR kFocusSubclass = 1;

} // namespace

bool IsKeyDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

Win32Child::Win32Child(Win32Form& form, const wchar_t* windowClass, DWORD style, DWORD exStyle)
    : form_(form) {
    // WS_CLIPSIBLINGS: a child does not paint over the siblings above it.
    SetLastError(ERROR_SUCCESS);
    window_ =
        CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                        0, 0, 0, 0, form.Window(), reinterpret_cast<HMENU>(form.NextControlId()),
                        GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) {
        ThrowLastError("Windows could not create the window of a control (" +
                       WideToUtf8(windowClass) + ")");
    }
    SetPropW(window_, kChildProperty, this);
    SetWindowSubclass(window_, FocusProc, kFocusSubclass, reinterpret_cast<DWORD_PTR>(this));
}

Win32Child::~Win32Child() {
    RemoveWindowSubclass(window_, FocusProc, kFocusSubclass);
    form_.Forget(window_);
    ClearAnnotation(window_);
    RemovePropW(window_, kChildProperty);
    DestroyWindow(window_);
}

Win32Child* Win32Child::FromWindow(HWND window) {
    return window == nullptr ? nullptr : static_cast<Win32Child*>(GetPropW(window, kChildProperty));
}

void Win32Child::ApplyControl(const toolkit::ControlState& state) {
    const auto style = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
    if (const DWORD tabStop = state.TabStop ? WS_TABSTOP : 0; (style & WS_TABSTOP) != tabStop) {
        SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>((style & ~WS_TABSTOP) | tabStop));
    }
    SetFont(form_.FontFor(state.Font));
    if (!state.Hint.empty()) {
        form_.AddHint(window_, state.Hint, state.HintHidePause);
    }
    if (!state.AccessibleName.empty() || !state.AccessibleDescription.empty()) {
        Annotate(window_, Utf8ToWide(state.AccessibleName),
                 Utf8ToWide(state.AccessibleDescription));
    }
    // Right below the placed sibling that reads last before it, or at the top: placed in any
    // order, the z-order from the top ends up the reading order. The form keeps a later control
    // visibly above an earlier one (KeepCreationStacking).
    readingIndex_ = state.ReadingIndex;
    HWND insertAfter = HWND_TOP;
    int before = -1;
    for (HWND sibling = GetWindow(form_.Window(), GW_CHILD); sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        const Win32Child* child = FromWindow(sibling);
        if (sibling != window_ && child != nullptr && child->readingIndex_ >= 0 &&
            child->readingIndex_ < readingIndex_ && child->readingIndex_ > before) {
            before = child->readingIndex_;
            insertAfter = sibling;
        }
    }
    Place(state.Bounds, insertAfter, 0);
}

LRESULT CALLBACK Win32Child::FocusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_SETFOCUS) {
        if (const auto& focused = reinterpret_cast<Win32Child*>(self)->focused_) {
            focused();
        }
    }
    return result;
}

void Win32Child::Focus() {
    form_.FocusControl(window_);
}

void Win32Child::Rescale(UINT oldDpi, HFONT font) {
    RECT rect{};
    GetWindowRect(window_, &rect);
    MapWindowPoints(HWND_DESKTOP, form_.Window(), reinterpret_cast<POINT*>(&rect), 2);
    // Windows gives a monitor at least 96 DPI: at those, scaling back to 96 DPI is exact.
    const auto design = [oldDpi](LONG pixels) {
        return MulDiv(pixels, static_cast<int>(kDesignDpi), static_cast<int>(oldDpi));
    };
    SetFont(font);
    Place({design(rect.left), design(rect.top), design(rect.right - rect.left),
           design(rect.bottom - rect.top)},
          nullptr, SWP_NOZORDER);
}

void Win32Child::Resize() {
    if (const std::optional<SIZE> size = OwnSize()) {
        SetWindowPos(window_, nullptr, 0, 0, size->cx, size->cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        form_.KeepCreationStacking();
    }
}

HFONT Win32Child::CurrentFont() const {
    return reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
}

void Win32Child::SetFont(HFONT font) {
    // Redrawn at once only on a form that shows: before that, its first paint draws it.
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font),
                 IsWindowVisible(form_.Window()));
    FontChanged();
}

void Win32Child::Place(const toolkit::TRect& bounds, HWND insertAfter, UINT flags) {
    const std::optional<SIZE> own = OwnSize();
    SetWindowPos(window_, insertAfter, form_.Scale(bounds.Left), form_.Scale(bounds.Top),
                 own ? own->cx : form_.Scale(bounds.Width),
                 own ? own->cy : form_.Scale(bounds.Height), SWP_NOACTIVATE | flags);
}

} // namespace platform::win32
