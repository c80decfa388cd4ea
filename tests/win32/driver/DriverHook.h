// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The driver's hook, loaded into the program it reads: the font of a window lives in the
// program's own process, where WM_GETFONT and GetObjectW answer (across processes they do not).
// The driver makes a shared block named kFontBlockPrefix + its process id, hooks the window's
// thread and sends kFontRequest to the window with its process id in wParam; the hook fills the
// block with the window's and its children's fonts.

#include <cstdint>
#include <windows.h>

inline constexpr wchar_t kFontRequest[] = L"KockadobasDriverFontRequest";
inline constexpr wchar_t kFontBlockPrefix[] = L"KockadobasDriverFonts";
inline constexpr char kHookProcName[] = "DriverHookProc";
inline constexpr wchar_t kHookLibrary[] = L"driverhook.dll";

struct FontEntry {
    std::uint64_t window; // the HWND
    std::uint32_t hasFont;
    LOGFONTW font;
};

struct FontBlock {
    std::uint32_t count;
    FontEntry entries[256];
};
