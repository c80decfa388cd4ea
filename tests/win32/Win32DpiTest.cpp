// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Dpi.h"

#include <gtest/gtest.h>

namespace {

using platform::win32::DpiForWindow;
using platform::win32::ScaleForDpi;
using platform::win32::SystemDpi;
using platform::win32::WindowRectForClient;

TEST(Dpi, ScalesFromTheDesignResolution) {
    EXPECT_EQ(ScaleForDpi(631, 96), 631);
    EXPECT_EQ(ScaleForDpi(631, 192), 1262);
    EXPECT_EQ(ScaleForDpi(139, 192), 278);
    EXPECT_EQ(ScaleForDpi(25, 144), 38); // 37.5 rounds away from zero
    EXPECT_EQ(ScaleForDpi(-15, 120), -19);
}

TEST(Dpi, WindowAndSystemReportAResolution) {
    EXPECT_GE(SystemDpi(), 96u);
    // Under Wine the first window of a process can fail while the prefix's desktop process is
    // still starting for another test: wait for it, up to five seconds.
    HWND window = nullptr;
    for (int attempt = 0; window == nullptr && attempt < 100; ++attempt) {
        window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        if (window == nullptr) {
            Sleep(50);
        }
    }
    ASSERT_NE(window, nullptr);
    EXPECT_GE(DpiForWindow(window), 96u);
    DestroyWindow(window);
    // No window: the screen's.
    EXPECT_GE(DpiForWindow(nullptr), 96u);
}

// The client area that the frame encloses is the one asked for, its outer corner where asked.
TEST(Dpi, FrameEnclosesTheClientArea) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION;
    for (const UINT dpi : {96u, 192u}) {
        const RECT frame = WindowRectForClient(192, 107, 631, 139, style, 0, dpi);
        EXPECT_EQ(frame.left, 192);
        EXPECT_EQ(frame.top, 107);
        EXPECT_GT(frame.right - frame.left, 631);
        EXPECT_GT(frame.bottom - frame.top, 139 + 10); // a caption at least
    }
    const RECT bare = WindowRectForClient(5, 6, 20, 30, WS_POPUP, 0, 96);
    EXPECT_EQ(bare.left, 5);
    EXPECT_EQ(bare.top, 6);
    EXPECT_EQ(bare.right, 25);
    EXPECT_EQ(bare.bottom, 36);
}

} // namespace
