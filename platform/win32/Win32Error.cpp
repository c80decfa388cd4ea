// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Error.h"

#include "platform/runtime/SysUtils.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>

namespace platform::win32 {

void ThrowLastError(const std::string& what) {
    const DWORD error = GetLastError();
    if (error == ERROR_SUCCESS) {
        throw Exception(what); // a refusal that Windows gives no reason for (a hook's)
    }
    std::string message = what + " (Windows error " + std::to_string(error);
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length > 0) {
        std::wstring said(text, length);
        // The system's sentence without its full stop and line break.
        said.erase(said.find_last_not_of(L" .\r\n") + 1);
        message += ": " + WideToUtf8(said);
    }
    LocalFree(text);
    throw Exception(message + ")");
}

} // namespace platform::win32
