// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/TextRules.h"

#include "platform/widgets/Unicode.h"

#include <algorithm>

namespace platform {

namespace {

using unicode::AppendUtf8;
using unicode::DecodeUtf8;
using unicode::kInvalid;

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
        const char32_t c = DecodeUtf8(text, at, bytes);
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
            AppendUtf8(0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                           (char32_t(text[i + 1]) - 0xDC00),
                       out);
            ++i;
        } else {
            AppendUtf8(unit, out); // a lone surrogate too: three bytes that are not well-formed
        }
    }
    return out;
}

std::string IsolatedRun(const std::string& text) {
    // ASCII holds neither a reordering character nor an isolate.
    if (std::all_of(text.begin(), text.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        return text;
    }
    bool reorders = false;
    // The text's own isolates: a PDI of its own that closes none of them would close the run's,
    // and one it leaves open would swallow the run's PDI.
    int open = 0;
    int unmatched = 0;
    for (std::size_t at = 0, bytes = 0; at < text.size(); at += bytes) {
        const char32_t c = DecodeUtf8(text, at, bytes);
        reorders = reorders || unicode::CanReorderNeighbours(c);
        if (c == 0x2066 || c == 0x2067 || c == 0x2068) { // LRI, RLI, FSI
            ++open;
        } else if (c == 0x2069) { // PDI
            open > 0 ? --open : ++unmatched;
        }
    }
    if (!reorders) {
        return text;
    }
    std::string run = "\u2068";
    for (int i = 0; i < unmatched; ++i) {
        run += "\u2066";
    }
    run += text;
    for (int i = 0; i < open; ++i) {
        run += "\u2069";
    }
    return run + "\u2069";
}

std::string OneLineText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0, bytes = 0; at < text.size(); at += bytes) {
        const char32_t c = DecodeUtf8(text, at, bytes);
        if (c < 0x20 && c != '\t') {
            AppendUtf8(0x2400 + c, shown); // ␀ ... ␟
        } else if (c == 0x7F) {
            AppendUtf8(0x2421, shown); // ␡
        } else if (c == 0x85 || c == 0x2028 || c == 0x2029) {
            AppendUtf8(0x2424, shown); // ␤
        } else {
            shown.append(text, at, bytes);
        }
    }
    return shown;
}

} // namespace platform
