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

namespace platform::win32 {

namespace {

int hintPause = 500;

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
        // The layer has disabled the forms: the box, which enables again only an owner that it
        // disabled itself, leaves them to the layer.
        const HWND window = owner != nullptr ? static_cast<HWND>(owner->Handle()) : nullptr;
        MessageBoxW(window, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(),
                    MB_ICONERROR | MB_OK | (window == nullptr ? MB_TASKMODAL : 0));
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
