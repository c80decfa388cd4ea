#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace platform {

// Base of every failure the platform raises; what() is the message exactly.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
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
