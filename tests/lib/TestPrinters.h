// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// What the GoogleTest programs share, on Linux and under Wine alike (standard C++ only): the
// edges of a signed 32-bit integer, texts shown byte for byte in a failure message, and the
// names of table rows, which ctest -R picks by.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace testlib {

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// text in double quotes, each byte outside printable ASCII as \xHH, so a failing case can be
// read whatever it holds.
inline std::string Visible(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xf];
        }
    }
    return out + "\"";
}

// Several texts as Visible shows them, a blank between them.
inline std::string Visible(std::initializer_list<std::string_view> texts) {
    std::string shown;
    for (const std::string_view text : texts) {
        shown += (shown.empty() ? "" : " ") + Visible(text);
    }
    return shown;
}

// A row's name for text: runs of ASCII letters and digits as they are, every other byte as a
// word ("Space", "Dollar", "LF", ...) or, outside ASCII, as its value ("xC3"), joined by "_";
// "Empty" for an empty text; a text of more than 24 bytes by its first 8 and its length. Names
// hold only letters, digits and "_" (never "__"), as GoogleTest wants them.
inline std::string NamePart(std::string_view text) {
    if (text.empty()) {
        return "Empty";
    }
    if (text.size() > 24) {
        return NamePart(text.substr(0, 8)) + "_" + std::to_string(text.size()) + "Bytes";
    }
    static constexpr std::string_view kWords[] = {
        "Space",      "Bang",   "Quote",   "Hash",      "Dollar",  "Percent", "Amp",
        "Apostrophe", "LParen", "RParen",  "Star",      "Plus",    "Comma",   "Minus",
        "Dot",        "Slash",  "Colon",   "Semicolon", "Less",    "Equals",  "Greater",
        "Question",   "At",     "LSquare", "Backslash", "RSquare", "Caret",   "Underscore",
        "Grave",      "LBrace", "Bar",     "RBrace",    "Tilde"};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name;
    bool inRun = false; // the last part is a run of letters and digits
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                                  (byte >= 'a' && byte <= 'z');
        if (!name.empty() && !(alphanumeric && inRun)) {
            name += '_';
        }
        inRun = alphanumeric;
        if (alphanumeric) {
            name += c;
        } else if (byte == '\t') {
            name += "Tab";
        } else if (byte == '\n') {
            name += "LF";
        } else if (byte == '\r') {
            name += "CR";
        } else if (byte == 0) {
            name += "NUL";
        } else if (byte >= 0x20 && byte < 0x7f) {
            const char* const punctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
            name += kWords[std::string_view(punctuation).find(c)];
        } else {
            name += 'x';
            name += kDigits[byte >> 4];
            name += kDigits[byte & 0xf];
        }
    }
    return name;
}

// A row's name for a number: "7", "Minus2147483648".
inline std::string NamePart(std::int64_t value) {
    return value < 0 ? "Minus" + std::to_string(0 - static_cast<std::uint64_t>(value))
                     : std::to_string(value);
}

// A row's name for several texts: each as NamePart names it, "__" between them.
inline std::string NamePart(std::initializer_list<std::string_view> texts) {
    std::string name;
    for (const std::string_view text : texts) {
        name += (name.empty() ? "" : "__") + NamePart(text);
    }
    return name;
}

} // namespace testlib
