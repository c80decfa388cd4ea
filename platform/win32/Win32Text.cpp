// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Text.h"

#include <climits>
#include <windows.h>

namespace platform::win32 {
namespace {

// The conversions take an int length; the layer's texts are short, so a longer one converts to
// nothing rather than to a wrapped length.
int CheckedLength(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? -1 : static_cast<int>(size);
}

} // namespace

std::wstring Utf8ToWide(std::string_view text) {
    const int size = CheckedLength(text.size());
    if (size <= 0) {
        return {};
    }
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), units);
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    const int size = CheckedLength(text.size());
    if (size <= 0) {
        return {};
    }
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}

} // namespace platform::win32
