// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Text at the window edge: the layer's UTF-8 against the W functions' UTF-16.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::win32 {

// The first and the second half of a surrogate pair.
constexpr bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-8 to UTF-16; an invalid byte sequence becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view text);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

} // namespace platform::win32
