// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Module.h"

#include "platform/win32/Win32Text.h"

#include <string>
#include <windows.h>

namespace platform::win32 {

std::string ExecutablePath() {
    // GetModuleFileNameW truncates silently to the buffer: grow it until the path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) {
            return {};
        }
        if (length < size) {
            path.resize(length);
            return WideToUtf8(path);
        }
        if (path.size() >= 32768) { // the longest path Windows has
            return {};
        }
        path.resize(path.size() * 2);
    }
}

} // namespace platform::win32
