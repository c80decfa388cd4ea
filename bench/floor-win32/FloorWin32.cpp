// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// A bare Win32 window of Kockadobás's size and place (outer frame at 192,107, client area 631 x
// 139 at 96 DPI, scaled to the monitor's), caption "floor", with one button "Kilép" where the
// program's sits, which ends it with exit code 0.
#include "platform/win32/Win32Dpi.h"

#include <windows.h>

namespace {

using platform::win32::ScaleForDpi;

// WS_VISIBLE is left out so that the window stays hidden until it has its final size and its
// button.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
// Given to the button as its HMENU argument, and handed back in the low word of WM_COMMAND's
// wParam.
constexpr int kQuitId = 1;

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kQuitId && HIWORD(wParam) == BN_CLICKED) {
            PostQuitMessage(0);
        }
        return 0;
    // The button ends the loop without destroying the window; this case covers destruction by
    // another route, such as DefWindowProcW's answer to WM_CLOSE.
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"KockadobasFloor";
    RegisterClassW(&windowClass);

    // Created with no size, because the DPI can be asked for only once the window exists on a
    // monitor.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"floor", kStyle, 192, 107, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    const UINT dpi = platform::win32::DpiForWindow(window);
    const RECT frame = platform::win32::WindowRectForClient(192, 107, ScaleForDpi(631, dpi),
                                                            ScaleForDpi(139, dpi), kStyle, 0, dpi);
    // The rectangle holds edges, while SetWindowPos wants a width and height, hence the
    // subtractions.
    SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Position and size are scaled like the client area: at 144 DPI the offset 88, 40 becomes 132,
    // 60.
    CreateWindowExW(0, L"BUTTON", L"Kilép", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                    ScaleForDpi(88, dpi), ScaleForDpi(40, dpi), ScaleForDpi(75, dpi),
                    ScaleForDpi(25, dpi), window, reinterpret_cast<HMENU>(kQuitId), instance,
                    nullptr);
    ShowWindow(window, SW_SHOWNORMAL);

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so the comparison with 0 ends the loop
    // in both cases.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Gives the button dialog-style keyboard handling. A message it has processed must not be
        // dispatched a second time.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
