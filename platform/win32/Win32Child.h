// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// What every control peer does alike: a child window of one of the system's classes on its
// form, handed its place, font, hint, accessible name and tab stop once, by Apply. Geometry
// comes in at 96 DPI and is scaled to the form's; Windows keeps the rest.

#include "platform/widgets/Toolkit.h"

#include <functional>
#include <optional>
#include <windows.h>

namespace platform::win32 {

class Win32Form;

// Whether the key is held down, as the message being handled found it.
bool IsKeyDown(int key);

class Win32Child {
public:
    Win32Child(Win32Form& form, const wchar_t* windowClass, DWORD style, DWORD exStyle);
    Win32Child(const Win32Child&) = delete;
    Win32Child& operator=(const Win32Child&) = delete;
    virtual ~Win32Child();

    HWND Window() const { return window_; }
    Win32Form& Form() const { return form_; }
    // The control peer that this child is.
    virtual toolkit::ControlPeer& Peer() = 0;
    // The child of a form behind window, or null.
    static Win32Child* FromWindow(HWND window);
    // Its place in the form's reading order; -1 until Apply.
    int ReadingIndex() const { return readingIndex_; }

    // A WM_COMMAND notification from the window.
    virtual void Command(WORD /*code*/) {}
    // Called whenever the window has taken the keyboard focus.
    void SetOnFocus(std::function<void()> focused) { focused_ = std::move(focused); }
    // After the form's DPI changed from oldDpi: the window where it was at 96 DPI, at the new
    // one, with font (the same font at the new DPI).
    void Rescale(UINT oldDpi, HFONT font);

protected:
    // Hands Windows what it keeps of the state, and places the window in the z-order by its
    // place in the reading order (MSAA lists a window's children in z-order, top first).
    void ApplyControl(const toolkit::ControlState& state);
    // The focus to the window, now or when the form is next active.
    void Focus();
    // The size in pixels at the form's DPI that the window takes instead of its bounds' size;
    // none by default.
    virtual std::optional<SIZE> OwnSize() { return std::nullopt; }
    // Sizes the window to OwnSize.
    void Resize();
    // After the window was given its font.
    virtual void FontChanged() {}
    HFONT CurrentFont() const;

private:
    static LRESULT CALLBACK FocusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    void SetFont(HFONT font);
    // At the form's DPI; flags are more of SetWindowPos's.
    void Place(const toolkit::TRect& bounds, HWND insertAfter, UINT flags);

    Win32Form& form_;
    HWND window_ = nullptr;
    int readingIndex_ = -1;
    std::function<void()> focused_;
};

// A control peer of the layer on a Win32Child.
template <class PeerType> class Win32Control : public PeerType, public Win32Child {
public:
    Win32Control(Win32Form& form, const wchar_t* windowClass, DWORD style, DWORD exStyle)
        : Win32Child(form, windowClass, style, exStyle) {}

    void* Handle() const override { return Window(); }
    toolkit::ControlPeer& Peer() override { return *this; }
    void Apply(const toolkit::ControlState& state) override { ApplyControl(state); }
    void SetFocus() override { Focus(); }
    void SetOnFocus(std::function<void()> focused) override {
        Win32Child::SetOnFocus(std::move(focused));
    }
};

} // namespace platform::win32
