// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace platform {

// Base of every failure the platform raises; what() is the message exactly, Message() the whole
// of it (a NUL byte included).
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // quotedBegin, quotedLength: the bytes of message that quote a text from outside the
    // program, such as what a user typed; a report shows them apart from its own words.
    Exception(std::string message, std::size_t quotedBegin, std::size_t quotedLength)
        : message_(std::move(message)), quotedBegin_(quotedBegin), quotedLength_(quotedLength) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    std::size_t QuotedBegin() const noexcept { return quotedBegin_; }
    std::size_t QuotedLength() const noexcept { return quotedLength_; }

private:
    std::string message_;
    std::size_t quotedBegin_ = 0;
    std::size_t quotedLength_ = 0;
};

// A text that is not a valid integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Converts text to a signed 32-bit integer: leading spaces, one optional sign, then decimal digits
// or a hexadecimal number after "$", "x", "X", "0x" or "0X"; nothing may follow the last digit.
// Hexadecimal is read as a 32-bit pattern. Throws EConvertError
// "'<text>' is not a valid integer value" on any other text.
std::int32_t StrToInt(const std::string& text);

// Decimal text of value: digits, with a leading "-" when negative.
std::string IntToStr(std::int32_t value);

} // namespace platform
