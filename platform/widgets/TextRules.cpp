// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/TextRules.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The character at text[at], and how many bytes it takes; kInvalid for a byte that does not
// start a well-formed UTF-8 sequence (a surrogate, an overlong form, beyond U+10FFFF).
char32_t Decode(std::string_view text, std::size_t at, std::size_t& bytes) {
    const auto lead = static_cast<unsigned char>(text[at]);
    bytes = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return kInvalid;
    }
    if (at + length > text.size()) {
        return kInvalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u) {
            return kInvalid;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return kInvalid;
    }
    bytes = length;
    return value;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsLineBreak(char32_t c) {
    return c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool IsControl(char32_t c) {
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string EditText(std::string_view text, int maxLength) {
    std::string kept;
    int units = 0;
    for (std::size_t at = 0, bytes = 0; at < text.size(); at += bytes) {
        const char32_t c = Decode(text, at, bytes);
        if (IsLineBreak(c)) {
            break;
        }
        if (c == kInvalid || IsControl(c)) {
            continue;
        }
        const int needed = c >= 0x10000 ? 2 : 1; // beyond the Basic Multilingual Plane: a pair
        if (maxLength > 0 && units + needed > maxLength) {
            break;
        }
        units += needed;
        kept.append(text.substr(at, bytes));
    }
    return kept;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            Encode(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00),
                   out);
            ++i;
        } else {
            Encode(unit, out); // a lone surrogate too: three bytes that are not well-formed
        }
    }
    return out;
}

std::string IsolatedRun(const std::string& text) {
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            return "\u2068" + text + "\u2069";
        }
    }
    return text;
}

std::string OneLineText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0, bytes = 0; at < text.size(); at += bytes) {
        const char32_t c = Decode(text, at, bytes);
        if (c < 0x20 && c != '\t') {
            Encode(0x2400 + c, shown); // ␀ ... ␟
        } else if (c == 0x7F) {
            Encode(0x2421, shown); // ␡
        } else if (c == 0x85 || c == 0x2028 || c == 0x2029) {
            Encode(0x2424, shown); // ␤
        } else {
            shown.append(text, at, bytes);
        }
    }
    return shown;
}

} // namespace platform
