// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// DPI: the layout is designed at 96 pixels per inch and scaled to the monitor's resolution. The
// functions of Windows 10 are looked up at run time, with the older equivalents behind them.

#include <windows.h>

namespace platform::win32 {

inline constexpr UINT kDesignDpi = 96;

// Whether dpi is a resolution that a monitor can have. Windows scales a monitor from 100% to
// 500% (96 to 480 DPI); this allows a quarter to twenty-five times the layout's own (24 to
// 2400 DPI), so that it refuses no monitor, only what none reports: 0 sizes every window to
// nothing, and far above 2400 the window no longer fits the 32,767 pixels that its coordinates
// reach.
constexpr bool IsMonitorDpi(UINT dpi) {
    return dpi >= kDesignDpi / 4 && dpi <= kDesignDpi * 25;
}

// The resolution of the window's monitor (GetDpiForWindow), else the screen's.
UINT DpiForWindow(HWND window);

// value, designed at 96 DPI, at dpi; rounded to nearest, halves away from zero.
int ScaleForDpi(int value, UINT dpi);

// The outer rectangle, its corner at (left, top) in the parent's coordinates (the screen's for a
// top-level window), of a window of style and exStyle whose client area is width x height, with
// the frame's metrics at dpi.
RECT WindowRectForClient(int left, int top, int width, int height, DWORD style, DWORD exStyle,
                         UINT dpi);

} // namespace platform::win32
