// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The Win32 toolkit beneath the component layer: the application's message loop, the error box
// and the fonts the system has.

#include "platform/widgets/Toolkit.h"
#include "platform/win32/Win32Accessibility.h"
#include "platform/win32/Win32Font.h"
#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32Module.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32Timer.h"

#include <commctrl.h>
#include <vector>

namespace platform::win32 {

namespace {

int hintPause = 500;

struct OtherForms {
    HWND owner;
    std::vector<HWND> disabled;
};

BOOL CALLBACK DisableOtherForm(HWND window, LPARAM lParam) {
    auto* forms = reinterpret_cast<OtherForms*>(lParam);
    if (window != forms->owner && Win32Form::FromWindow(window) != nullptr &&
        IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        forms->disabled.push_back(window);
    }
    return TRUE;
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

    void Quit(int code) override { PostQuitMessage(code); }

    void Finalize() override { EndAnnotations(); }

    void ShowError(toolkit::FormPeer* owner, const std::string& title, const std::string& text,
                   std::function<void()> closed) override {
        // The box disables its owner for its time and activates it again when it closes (the
        // form then gives the focus back to the control that had it); with no owner, every
        // window of the thread. The other forms are disabled here.
        OtherForms forms{owner != nullptr ? static_cast<HWND>(owner->Handle()) : nullptr, {}};
        EnumThreadWindows(GetCurrentThreadId(), DisableOtherForm, reinterpret_cast<LPARAM>(&forms));
        MessageBoxW(forms.owner, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(),
                    MB_ICONERROR | MB_OK | (forms.owner == nullptr ? MB_TASKMODAL : 0));
        for (HWND form : forms.disabled) {
            EnableWindow(form, TRUE);
        }
        closed();
    }

    // A program with a window has no console: nobody reads its standard error.
    void ShowFatalError(const std::string& title, const std::string& text) override {
        MessageBoxW(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(),
                    MB_ICONERROR | MB_OK | MB_TASKMODAL);
    }

private:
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
            if (!Win32Form::TranslateKey(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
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
