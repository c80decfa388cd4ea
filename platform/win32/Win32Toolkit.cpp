// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The Win32 toolkit beneath the component layer: the application's message loop, the keyboard
// of its forms, the error box and the fonts the system has.

#include "platform/widgets/Toolkit.h"
#include "platform/win32/Win32Accessibility.h"
#include "platform/win32/Win32Font.h"
#include "platform/win32/Win32Module.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>

namespace platform::win32 {

namespace {

int hintPause = 500;

// The keys the message loop gives a form rather than the focused control: Tab and Shift+Tab,
// and the arrow keys on a button, walk the tab stops in the stored order. True when taken.
bool TakeFocusKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    const WPARAM key = message.wParam;
    if (key != VK_TAB && key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) {
        return false;
    }
    Win32Form* form = Win32Form::FromWindow(GetAncestor(message.hwnd, GA_ROOT));
    if (form == nullptr) {
        return false;
    }
    if (key != VK_TAB) {
        const Win32Child* child = Win32Child::FromWindow(message.hwnd);
        if (dynamic_cast<const Win32Button*>(child) == nullptr) {
            return false;
        }
    }
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) {
        return false;
    }
    const bool backwards =
        key == VK_TAB ? (GetKeyState(VK_SHIFT) & 0x8000) != 0 : key == VK_LEFT || key == VK_UP;
    form->MoveFocus(backwards);
    return true;
}

class Win32Toolkit : public toolkit::Toolkit {
public:
    void Initialize(int pause, const std::string& /*title*/) override {
        hintPause = pause;
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
        InitCommonControlsEx(&controls);
    }

    std::string ExecutablePath() const override { return win32::ExecutablePath(); }

    bool IsFontInstalled(const std::string& family) override {
        return IsFontFaceInstalled(Utf8ToWide(family), EASTEUROPE_CHARSET);
    }

    std::string SystemFontFamily() override {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            return WideToUtf8(metrics.lfMessageFont.lfFaceName);
        }
        return "Tahoma";
    }

    std::unique_ptr<toolkit::FormPeer> CreateForm() override {
        return std::make_unique<Win32Form>();
    }
    std::unique_ptr<toolkit::TimerPeer> CreateTimer() override {
        return std::make_unique<Win32Timer>();
    }

    void Run(std::function<void(int)> ended) override { ended(Loop()); }

    static int Loop() {
        MSG message{};
        for (;;) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0) {
                return static_cast<int>(message.wParam);
            }
            if (got == -1) {
                return 1;
            }
            if (TakeFocusKey(message)) {
                continue;
            }
            // Space and Enter on a button, and Enter and Escape elsewhere, go through the
            // dialog keyboard (the form answers DM_GETDEFID with the focused button).
            const HWND root = GetAncestor(message.hwnd, GA_ROOT);
            if (Win32Form::FromWindow(root) != nullptr && IsDialogMessageW(root, &message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void Quit(int code) override { PostQuitMessage(code); }

    void Finalize() override { EndAnnotations(); }

    void ShowError(toolkit::FormPeer* owner, const std::string& title, const std::string& text,
                   std::function<void()> closed) override {
        HWND window = owner != nullptr ? static_cast<HWND>(owner->Handle()) : nullptr;
        // The layer has disabled the owner. The box disables it again and enables it before
        // it goes, so that the activation returns to the owner rather than to another program's
        // window; then it is left as the layer had it, for the layer to enable.
        const bool disabled = window != nullptr && !IsWindowEnabled(window);
        if (disabled) {
            EnableWindow(window, TRUE);
        }
        MessageBoxW(window, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(),
                    MB_ICONERROR | MB_OK);
        if (disabled) {
            EnableWindow(window, FALSE);
        }
        closed();
    }
};

} // namespace

int HintPause() {
    return hintPause;
}

} // namespace platform::win32

namespace platform::toolkit {

Toolkit& Current() {
    static win32::Win32Toolkit toolkit;
    return toolkit;
}

} // namespace platform::toolkit
