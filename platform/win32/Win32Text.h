// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Text at the window edge: the layer's UTF-8 against the W functions' UTF-16.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::win32 {

// UTF-8 to UTF-16; an invalid byte sequence becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view text);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// The number of UTF-16 units that the first `characters` characters of text take, a surrogate
// pair being one character: a limit in characters never cuts a pair in half.
std::size_t Utf16UnitsOfCharacters(std::wstring_view text, std::size_t characters);

} // namespace platform::win32
