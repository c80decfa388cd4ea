// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The top-level window of a form, of the toolkit's own class: a caption and a frame, its
// children, its colour and their fonts at the monitor's DPI, their hints in one tooltip, the
// focus it gives back when it is active again, and the keys that the message loop gives it
// before the focused control.

#include "platform/widgets/Toolkit.h"
#include "platform/win32/Win32Font.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <windows.h>

namespace platform::win32 {

class Win32Form : public toolkit::FormPeer {
public:
    Win32Form();
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;
    ~Win32Form() override;

    void* Handle() const override { return window_; }
    void Apply(const toolkit::FormState& state) override;
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool enabled) override { EnableWindow(window_, enabled ? TRUE : FALSE); }
    void Show() override;
    void Activate() override;
    void SetOnTab(std::function<void(toolkit::ControlPeer*, bool)> tab) override {
        tab_ = std::move(tab);
    }
    void SetOnClose(std::function<void()> close) override { close_ = std::move(close); }
    void SetOnArrow(std::function<bool(toolkit::ControlPeer*, toolkit::TArrowKey)> arrow) override {
        arrow_ = std::move(arrow);
    }

    std::unique_ptr<toolkit::EditPeer> CreateEdit() override;
    std::unique_ptr<toolkit::LabelPeer> CreateLabel() override;
    std::unique_ptr<toolkit::ButtonPeer> CreateButton() override;

    HWND Window() const { return window_; }
    // The form of a top-level window, or null.
    static Win32Form* FromWindow(HWND window);
    int Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), 96); }

    // For the children.
    // An identifier for a new child window, clear of IDOK and IDCANCEL, which IsDialogMessageW
    // sends for Enter and Escape.
    UINT_PTR NextControlId() { return nextId_++; }
    // The children lie in z-order by reading order; where an earlier-made child lies above a
    // later one that it overlaps, its window region leaves the later one's rectangle out, so
    // that a later control is seen (and clicked) above the earlier ones, as the layout means.
    void KeepCreationStacking();
    // The font at the form's DPI (none: the system's); the form owns it.
    HFONT FontFor(const std::optional<TFont>& font);
    // The hint of a control, shown by the form's tooltip.
    void AddHint(HWND control, const std::string& hint, int hidePause);
    // The focus goes to control now when the form is active, else when it is activated.
    void FocusControl(HWND control);
    // A child window that goes.
    void Forget(HWND control);

    // The keys that the message loop gives a form rather than the focused control; true when
    // message was one of them.
    static bool TranslateKey(MSG& message);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The frame's outer corner at corner, its client area client (at 96 DPI) at the form's DPI;
    // flags are more of SetWindowPos's.
    void PlaceFrame(POINT corner, SIZE client, UINT flags = 0);
    void ApplyDpi(UINT dpi, const RECT* suggested);
    // Tab (backwards: Shift+Tab), for the layer to move the focus.
    void Tab(bool backwards);
    // An arrow key on the focused control, for the layer; whether it took it.
    bool Arrow(toolkit::TArrowKey key);
    // The peer of the focused control when it is one of this form's; null otherwise.
    toolkit::ControlPeer* FocusedPeer() const;

    using FontKey = std::tuple<std::string, int, bool>; // face, height at 96 DPI, bold

    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    // The control that gets the focus when the form is activated.
    HWND focus_ = nullptr;
    UINT dpi_ = 96;
    int colorIndex_ = COLOR_BTNFACE;
    UINT_PTR nextId_ = 100;
    std::map<FontKey, FontHandle> fonts_;
    std::function<void(toolkit::ControlPeer*, bool)> tab_;
    std::function<void()> close_;
    std::function<bool(toolkit::ControlPeer*, toolkit::TArrowKey)> arrow_;
};

// The hint timing that the application set (ms).
int HintPause();

} // namespace platform::win32
