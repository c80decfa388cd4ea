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

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// How many UTF-16 units the well-formed UTF-8 text takes.
int Units(std::string_view text) {
    int units = 0;
    for (std::size_t at = 0, bytes = 0; at < text.size(); at += bytes) {
        DecodeUtf8(text, at, bytes);
        units += bytes == 4 ? 2 : 1; // beyond the Basic Multilingual Plane: a pair
    }
    return units;
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0, bytes = 0; at < text.size(); at += bytes) {
        const char32_t c = DecodeUtf8(text, at, bytes);
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c); // the layer's texts are well-formed
        }
    }
    return out;
}

// What a box keeps when inserted takes the place between before and after, which it keeps:
// of inserted, its first line without control characters and ill-formed bytes, and of that
// what fits maxLength UTF-16 units in whole clusters of the text it makes (a cluster that holds
// inserted characters and does not fit is left out whole, and the rest of inserted with it).
std::string Inserted(std::string_view before, std::string_view inserted, std::string_view after,
                     int maxLength) {
    std::string text(before);
    for (std::size_t at = 0, bytes = 0; at < inserted.size(); at += bytes) {
        const char32_t c = DecodeUtf8(inserted, at, bytes);
        if (IsLineBreak(c)) {
            break;
        }
        if (c != kInvalid && !IsControl(c)) {
            text.append(inserted.substr(at, bytes));
        }
    }
    const std::size_t from = before.size();
    const std::size_t to = text.size();
    text.append(after);
    if (maxLength <= 0) {
        return text;
    }
    int units = Units(before) + Units(after);
    for (std::size_t at = 0, end = 0; at < to; at = end) {
        end = unicode::GraphemeClusterEnd(text, at);
        if (end <= from) {
            continue;
        }
        const std::size_t start = std::max(at, from);
        units += Units(std::string_view(text).substr(start, std::min(end, to) - start));
        if (units > maxLength) {
            return text.erase(start, to - start);
        }
    }
    return text;
}

} // namespace

std::string EditText(std::string_view text, int maxLength) {
    return Inserted({}, text, {}, maxLength);
}

std::string ChangedText(std::string_view kept, std::u16string_view text, std::size_t caret,
                        int maxLength) {
    const std::u16string was = Utf16FromUtf8(kept);
    caret = std::min(caret, text.size());
    if (caret > 0 && caret < text.size() && IsHigh(text[caret - 1]) && IsLow(text[caret])) {
        ++caret; // past the pair
    }
    // What follows the caret is kept from before, when the change is an insertion at the caret;
    // else as much of the end as is the same.
    std::size_t tail = text.size() - caret;
    if (tail > was.size() ||
        text.substr(caret) != std::u16string_view(was).substr(was.size() - tail)) {
        tail = 0;
        while (tail < std::min(was.size(), text.size()) &&
               was[was.size() - 1 - tail] == text[text.size() - 1 - tail]) {
            ++tail;
        }
    }
    std::size_t head = 0;
    while (head < std::min(was.size(), text.size()) - tail && was[head] == text[head]) {
        ++head;
    }
    // Never half of a pair on either side of the insertion.
    if (head > 0 && IsHigh(text[head - 1])) {
        --head;
    }
    if (tail > 0 && IsLow(text[text.size() - tail])) {
        --tail;
    }
    return Inserted(Utf8FromUtf16(text.substr(0, head)),
                    Utf8FromUtf16(text.substr(head, text.size() - tail - head)),
                    Utf8FromUtf16(text.substr(text.size() - tail)), maxLength);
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
