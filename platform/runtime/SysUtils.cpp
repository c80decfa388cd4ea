// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/runtime/SysUtils.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace platform {
namespace {

// Turns text into a signed 32-bit integer and back. Parse walks the text once from left to right
// (spaces, sign, prefix, digits) and reports a bad text as an empty optional, which StrToInt turns
// into an EConvertError quoting the text. Both digit loops check their limit after each digit, so
// a long text stops early instead of wrapping.
constexpr std::uint64_t kMaxPattern = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMaxMagnitude = std::uint64_t{1} << 31; // |INT32_MIN|

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of text, or nothing when it is not a valid integer. Every intermediate stays in
// unsigned 64-bit and is bounded before it can exceed 36 bits.
std::optional<std::int32_t> Parse(const std::string& text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && text[i] == ' ') {
        ++i;
    }

    bool negative = false;
    if (i < size && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    // The sign comes before the prefix, so "-$10" is -16 while "$-10" fails at the "-".
    if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    if (i == size) {
        return std::nullopt; // no digit at all
    }

    std::uint64_t value = 0;
    if (hex) {
        for (; i < size; ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > kMaxPattern) {
                return std::nullopt;
            }
        }
        const auto pattern = static_cast<std::uint32_t>(value);
        // Subtracting in unsigned wraps where negating the lowest signed value would overflow:
        // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }

    for (; i < size; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > kMaxMagnitude) {
            return std::nullopt;
        }
    }
    // 2147483648 fits only with a minus: "-2147483648" becomes the lowest value, the same digits
    // without the sign are refused.
    if (!negative && value == kMaxMagnitude) {
        return std::nullopt;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace

std::int32_t StrToInt(const std::string& text) {
    if (const std::optional<std::int32_t> value = Parse(text)) {
        return *value;
    }
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    // The quote starts at byte 1, after the opening apostrophe, and is as long as the text, so
    // ReportText can isolate exactly that run.
    throw EConvertError(std::move(message), 1, text.size());
}

std::string IntToStr(std::int32_t value) {
    // The longest result, "-2147483648", takes 11 characters, so to_chars cannot run out of room.
    // It writes no terminating NUL, hence the end pointer below.
    char buffer[16];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace platform
