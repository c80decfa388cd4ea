// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// A small window for the test driver's own test: an edit box, a label, a button that opens an
// error box owned by the window, and a button that quits with exit code 0. Caption "Próba".
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Font.h"

#include <windows.h>

namespace {

using platform::win32::ScaleForDpi;

// Used both to create the window and to compute its frame; the two must agree, or the client area
// would not come out at the size asked for.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr int kErrorId = 1;
// Also the value of IDCANCEL, which IsDialogMessageW sends for Escape, so that key ends the
// program just as a click does.
constexpr int kQuitId = 2;

LRESULT CALLBACK FixtureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kErrorId) {
            // The call returns only when the box is closed. Until then it runs its own message
            // loop, with the owner window disabled.
            MessageBoxW(window, L"'a' is not a valid integer value.", L"próba",
                        MB_ICONERROR | MB_OK);
        } else if (LOWORD(wParam) == kQuitId) {
            PostQuitMessage(0);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The box holds left, top, width and height at 96 DPI, not the right and bottom edges a RECT
// normally has: {8, 8, 25, 27} becomes 16, 16, 50, 54 at 192 DPI.
HWND Child(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle,
           RECT box, int id, HFONT font, UINT dpi) {
    HWND child = CreateWindowExW(
        exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, ScaleForDpi(box.left, dpi),
        ScaleForDpi(box.top, dpi), ScaleForDpi(box.right, dpi), ScaleForDpi(box.bottom, dpi),
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // The control only borrows the font, so the caller must keep it alive as long as the control
    // uses it.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FixtureProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"DriverFixture";
    RegisterClassW(&windowClass);

    // Created hidden and with no size, because the DPI that fixes its size is read from the window
    // itself.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Próba", kStyle, 100, 100, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    const UINT dpi = platform::win32::DpiForWindow(window);
    const RECT frame = platform::win32::WindowRectForClient(100, 100, ScaleForDpi(200, dpi),
                                                            ScaleForDpi(100, dpi), kStyle, 0, dpi);
    SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);

    // Both fonts are released when wWinMain returns, after DestroyWindow has removed the controls
    // that use them.
    const auto bold = platform::win32::CreateScaledFont({L"Impact", 15, true}, dpi);
    const auto regular = platform::win32::CreateScaledFont({L"Impact", 19, false}, dpi);
    HWND edit = Child(window, L"EDIT", L"a", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {8, 8, 25, 27}, 0,
                      bold.get(), dpi);
    // Limits what the user can type to two UTF-16 units; text set by a program is not held to it.
    SendMessageW(edit, EM_LIMITTEXT, 2, 0);
    Child(window, L"STATIC", L"Eredmény:", SS_LEFT, 0, {8, 72, 74, 19}, 0, bold.get(), dpi);
    HWND error = Child(window, L"BUTTON", L"Hiba", WS_TABSTOP | BS_PUSHBUTTON, 0, {8, 40, 75, 25},
                       kErrorId, regular.get(), dpi);
    Child(window, L"BUTTON", L"Kilép", WS_TABSTOP | BS_PUSHBUTTON, 0, {88, 40, 75, 25}, kQuitId,
          regular.get(), dpi);
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(error);

    MSG message;
    // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab between the two buttons, the controls with WS_TABSTOP. A message it has
        // processed must not be dispatched a second time.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DestroyWindow(window);
    return static_cast<int>(message.wParam);
}
