// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/Unicode.h"

#include "platform/widgets/UnicodeTables.h"

#include <algorithm>
#include <iterator>

namespace platform::unicode {

namespace {

// The entry of a sorted table whose range can hold c: the last that starts at or before it.
template <typename Entry, std::size_t N>
const Entry* Covering(const Entry (&table)[N], char32_t c) {
    // The search finds the first entry starting after c, so the candidate is the one before it.
    // There is none when c precedes the whole table, and c may also fall in the gap after the
    // candidate's last. The table must be sorted by first, without overlaps.
    const Entry* after = std::upper_bound(std::begin(table), std::end(table), c,
                                          [](char32_t v, const Entry& e) { return v < e.first; });
    if (after == std::begin(table) || c > std::prev(after)->last) {
        return nullptr;
    }
    return std::prev(after);
}

// Whether c is one of classes.
template <class... Classes> bool Among(GraphemeClass c, Classes... classes) {
    return ((c == classes) || ...);
}

GraphemeClass ClassOf(char32_t c) {
    if (c == kInvalid) {
        return GraphemeClass::Control;
    }
    const std::uint32_t* run = std::prev(std::upper_bound(
        std::begin(kGraphemeRuns), std::end(kGraphemeRuns), (std::uint32_t(c) << 4) | 0xFu));
    const auto graphemeClass = static_cast<GraphemeClass>(*run & 0xFu);
    // The runs give every Hangul syllable LV: those with a final consonant are LVT.
    if (graphemeClass == GraphemeClass::LV && (c - 0xAC00) % 28 != 0) {
        return GraphemeClass::LVT;
    }
    return graphemeClass;
}

} // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& bytes) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Set before any check, so every failure consumes one byte and the caller tries again at the
    // next. The caller must pass at below text.size().
    bytes = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, F5 and above only values past U+10FFFF, and 80 to
    // BF only continue a sequence.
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
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0, below the least of 0x800, ED
    // A0 80 gives the surrogate D800, and F4 90 80 80 gives 0x110000.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return kInvalid;
    }
    bytes = length;
    return value;
}

// The range is not checked here: c must be at most U+10FFFF, so kInvalid must not be passed in.
void AppendUtf8(char32_t c, std::string& out) {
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

char32_t SimpleLowerCase(char32_t c) {
    const LowerCaseRun* run = Covering(kLowerCaseRuns, c);
    // Only every stride-th character counted from first has the mapping; with a stride of 2, the
    // ones between come back unchanged.
    if (run == nullptr || (c - run->first) % static_cast<char32_t>(run->stride) != 0) {
        return c;
    }
    // Added as signed numbers, since delta may be negative.
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

bool CanReorderNeighbours(char32_t c) {
    // No ASCII character has a reordering class: the usual texts skip the search.
    static_assert(kReorderingRanges[0].first >= 0x80);
    return c >= 0x80 && Covering(kReorderingRanges, c) != nullptr;
}

std::size_t GraphemeClusterEnd(std::string_view text, std::size_t at) {
    using enum GraphemeClass;
    std::size_t bytes = 0;
    GraphemeClass before = ClassOf(DecodeUtf8(text, at, bytes));
    int indicators = before == RegionalIndicator ? 1 : 0; // in a row, up to here
    bool pictographic = before == ExtendedPictographic; // up to here: Extended_Pictographic Extend*
    bool joined = false; // up to here: Extended_Pictographic Extend* ZWJ
    for (at += bytes; at < text.size(); at += bytes) {
        const GraphemeClass next = ClassOf(DecodeUtf8(text, at, bytes));
        // UAX #29's rules GB3 to GB13, in their order.
        bool stays = false;
        if (before == CR && next == LF) {
            stays = true;
        } else if (Among(before, Control, CR, LF) || Among(next, Control, CR, LF)) {
            stays = false;
        } else {
            stays = (before == L && Among(next, L, V, LV, LVT)) ||
                    (Among(before, LV, V) && Among(next, V, T)) ||
                    (Among(before, LVT, T) && next == T) || Among(next, Extend, ZWJ, SpacingMark) ||
                    before == Prepend || (joined && next == ExtendedPictographic) ||
                    (next == RegionalIndicator && indicators % 2 == 1);
        }
        if (!stays) {
            return at;
        }
        indicators = next == RegionalIndicator ? indicators + 1 : 0;
        joined = pictographic && next == ZWJ;
        pictographic = next == ExtendedPictographic || (pictographic && next == Extend);
        before = next;
    }
    return at;
}

} // namespace platform::unicode
