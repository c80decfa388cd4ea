// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Dpi.h"

namespace platform::win32 {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// A function of user32 that older Windows lack, or nullptr.
template <typename Function> Function User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    // GetProcAddress returns a generic function pointer; the signature is the caller's.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

UINT ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return kDesignDpi;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

} // namespace

UINT DpiForWindow(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return dpi;
        }
    }
    return ScreenDpi();
}

int ScaleForDpi(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

RECT WindowRectForClient(int left, int top, int width, int height, DWORD style, DWORD exStyle,
                         UINT dpi) {
    static const auto adjustForDpi =
        User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT client{0, 0, width, height};
    RECT frame = client;
    const bool adjusted = adjustForDpi != nullptr
                              ? adjustForDpi(&frame, style, FALSE, exStyle, dpi) != FALSE
                              : AdjustWindowRectEx(&frame, style, FALSE, exStyle) != FALSE;
    if (!adjusted) {
        frame = client;
    }
    // The frame's outer corner sits at (left, top); the client area follows inside it.
    OffsetRect(&frame, left - frame.left, top - frame.top);
    return frame;
}

} // namespace platform::win32
