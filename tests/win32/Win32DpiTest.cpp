// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Dpi.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using platform::win32::DpiForWindow;
using platform::win32::IsMonitorDpi;
using platform::win32::ScaleForDpi;
using platform::win32::WindowRectForClient;

// The screen resolution of the prefix the test runs in, as the test is told (KOCKADOBAS_TEST_DPI);
// 96 when it is not.
UINT ScreenDpi() {
    const char* dpi = std::getenv("KOCKADOBAS_TEST_DPI");
    return dpi != nullptr ? static_cast<UINT>(std::strtoul(dpi, nullptr, 10)) : 96u;
}

TEST(Dpi, ScalesFromTheDesignResolution) {
    EXPECT_EQ(ScaleForDpi(631, 96), 631);
    EXPECT_EQ(ScaleForDpi(631, 192), 1262);
    EXPECT_EQ(ScaleForDpi(139, 192), 278);
    EXPECT_EQ(ScaleForDpi(25, 144), 38); // 37.5 rounds away from zero
    EXPECT_EQ(ScaleForDpi(-15, 120), -19);
}

// The resolution the screen has, for a window and without one: in a prefix at another DPI than
// 96, a fallback to the design resolution shows.
TEST(Dpi, WindowAndScreenReportTheScreensResolution) {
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
    EXPECT_EQ(DpiForWindow(window), ScreenDpi());
    DestroyWindow(window);
    EXPECT_EQ(DpiForWindow(nullptr), ScreenDpi());
}

struct DpiCase {
    UINT dpi;
    bool monitor;
};

class MonitorDpi : public testing::TestWithParam<DpiCase> {};

TEST_P(MonitorDpi, IsAQuarterToTwentyFiveTimesTheDesignResolution) {
    EXPECT_EQ(IsMonitorDpi(GetParam().dpi), GetParam().monitor);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MonitorDpi,
                         testing::Values(DpiCase{0, false}, DpiCase{23, false}, DpiCase{24, true},
                                         DpiCase{96, true}, DpiCase{144, true}, DpiCase{480, true},
                                         DpiCase{2400, true}, DpiCase{2401, false},
                                         DpiCase{65535, false}),
                         [](const testing::TestParamInfo<DpiCase>& info) {
                             return std::to_string(info.param.dpi);
                         });

// A caption frame is the dialog frame on every side and the caption above, in the system's
// metrics at that DPI; the client area inside it is the one asked for, its outer corner where
// asked.
TEST(Dpi, FrameEnclosesTheClientArea) {
    using MetricsForDpi = int(WINAPI*)(int, UINT);
    const auto metrics = reinterpret_cast<MetricsForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (metrics == nullptr) {
        GTEST_SKIP() << "no GetSystemMetricsForDpi before Windows 10";
    }
    const DWORD style = WS_OVERLAPPED | WS_CAPTION;
    for (const UINT dpi : {96u, 144u, 192u}) {
        const RECT frame = WindowRectForClient(192, 107, 631, 139, style, 0, dpi);
        const int side = metrics(SM_CXFIXEDFRAME, dpi);
        const int caption = metrics(SM_CYCAPTION, dpi);
        EXPECT_EQ(frame.left, 192) << dpi;
        EXPECT_EQ(frame.top, 107) << dpi;
        EXPECT_EQ(frame.right - frame.left, 631 + 2 * side) << dpi;
        EXPECT_EQ(frame.bottom - frame.top, 139 + 2 * metrics(SM_CYFIXEDFRAME, dpi) + caption)
            << dpi;
    }
    const RECT bare = WindowRectForClient(5, 6, 20, 30, WS_POPUP, 0, 96);
    EXPECT_EQ(bare.left, 5);
    EXPECT_EQ(bare.top, 6);
    EXPECT_EQ(bare.right, 25);
    EXPECT_EQ(bare.bottom, 36);
}

} // namespace
