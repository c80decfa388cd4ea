// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The integer syntax of a setting text, read from its rules alone, for the tests to hold the
// program's conversion against:
//
//   text    = blank* [sign] (hex | decimal)
//   sign    = "-" | "+"
//   hex     = ("$" | "x" | "X" | "0x" | "0X") hexdigit+    a 32-bit pattern, negated by "-"
//   decimal = digit+                                     within the signed 32-bit range
//
// A blank is the space character only, and nothing may follow the last digit. The two forms never
// both match a text: a hexadecimal one holds "$", "x" or "X", a decimal one digits alone.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace reference {

// The digits in base, or nullopt when they are none, hold another character or exceed 64 bits.
inline std::optional<std::uint64_t> Magnitude(std::string_view digits, int base) {
    const std::string_view allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, base);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The value of text, or nullopt when it is not an integer by the syntax above.
inline std::optional<std::int32_t> IntegerValue(std::string_view text) {
    const std::size_t firstNonBlank = text.find_first_not_of(' ');
    text.remove_prefix(firstNonBlank == std::string_view::npos ? text.size() : firstNonBlank);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }

    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (text.starts_with(prefix)) {
            const std::optional<std::uint64_t> pattern = Magnitude(text.substr(prefix.size()), 16);
            if (!pattern || *pattern > UINT32_MAX) {
                return std::nullopt;
            }
            const auto bits = static_cast<std::uint32_t>(*pattern);
            return static_cast<std::int32_t>(negative ? 0u - bits : bits);
        }
    }

    const std::optional<std::uint64_t> magnitude = Magnitude(text, 10);
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : INT32_MAX;
    if (!magnitude || *magnitude > static_cast<std::uint64_t>(limit)) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace reference
