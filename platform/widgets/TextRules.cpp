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

// Filters text for keeping and rewrites it for showing. EditText, IsolatedRun and OneLineText walk
// UTF-8 with DecodeUtf8, whose byte count is at least one even for a malformed byte, so each loop
// moves on. Utf8FromUtf16 goes the other way round, pairing surrogates before it encodes them.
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

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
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
    caret = std::min(caret, text.size());
    if (caret > 0 && caret < text.size() && IsHigh(text[caret - 1]) && IsLow(text[caret])) {
        ++caret; // past the pair
    }
    const std::string now = Utf8FromUtf16(text);
    const std::size_t at = Utf8FromUtf16(text.substr(0, caret)).size();
    // What follows the caret is kept from before, when the change is an insertion at the caret;
    // else as much of the end as is the same.
    const std::size_t shorter = std::min(kept.size(), now.size());
    std::size_t tail = now.size() - at;
    if (tail > kept.size() || kept.substr(kept.size() - tail) != std::string_view(now).substr(at)) {
        tail = 0;
        while (tail < shorter && kept[kept.size() - 1 - tail] == now[now.size() - 1 - tail]) {
            ++tail;
        }
    }
    std::size_t head = 0;
    while (head < shorter - tail && kept[head] == now[head]) {
        ++head;
    }
    // Whole characters on either side of the insertion.
    while (head > 0 && head < now.size() && IsContinuation(now[head])) {
        --head;
    }
    while (tail > 0 && IsContinuation(now[now.size() - tail])) {
        --tail;
    }
    return Inserted(std::string_view(now).substr(0, head),
                    std::string_view(now).substr(head, now.size() - tail - head),
                    std::string_view(now).substr(now.size() - tail), maxLength);
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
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
            // The pictures lie in the same order as the controls, so a line feed (0x0A) becomes
            // U+240A.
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
