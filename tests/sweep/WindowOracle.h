// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// What a roll request through the window must show, computed without the program's own logic:
// the conversion by the shared reference of the integer syntax, the text's direction by Qt's.

#include "tests/reference/IntegerSyntax.h"

#include <QChar>
#include <QList>
#include <QString>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace oracle {

// The four settings in box order, as converted; firstBad is the index of the first invalid text.
struct Conversion {
    std::array<std::int32_t, 4> values{};
    int firstBad = -1;
};

inline Conversion Convert(const std::array<std::string, 4>& texts) {
    Conversion c;
    for (int i = 0; i < 4; ++i) {
        const std::optional<std::int32_t> v = reference::IntegerValue(texts[i]);
        if (!v) {
            c.firstBad = i;
            break;
        }
        c.values[i] = *v;
    }
    return c;
}

// A box's text among the window's own words: between FIRST STRONG ISOLATE and POP DIRECTIONAL
// ISOLATE when it holds a character that can reorder them, by Qt's own Unicode tables (a right-to-
// left letter or mark, an Arabic digit, an explicit embedding, override or isolate); otherwise,
// Hungarian letters and all, as typed.
inline std::string Isolated(const std::string& text) {
    for (const char32_t c : QString::fromStdString(text).toUcs4()) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirRLE:
        case QChar::DirLRO:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return "\xE2\x81\xA8" + text + "\xE2\x81\xA9";
        default:
            break;
        }
    }
    return text;
}

// The report the user sees for a bad text: the conversion message with its full stop, the text
// whole and isolated.
inline std::string Report(const std::string& badText) {
    return "'" + Isolated(badText) + "' is not a valid integer value.";
}

// The description sentence of four texts, as the window shows it.
inline std::string Sentence(const std::array<std::string, 4>& t) {
    return Isolated(t[0]) + "-szer dobsz " + Isolated(t[1]) +
           " oldalú kockával, közben mindig hozzáadsz " + Isolated(t[2]) + "-t, a legvégén pedig " +
           Isolated(t[3]) + "-t!";
}

// Bounds of the total of N D M + K + L: a count of 0 or less gives exactly L; otherwise each roll
// adds draw + K + 1, the draw lying in 0 .. M-1 (M > 0), being 0 (M = 0), or in M+1 .. 0 (M < 0).
struct Bounds {
    std::int64_t lo;
    std::int64_t hi;
};

inline Bounds TotalBounds(const std::array<std::int32_t, 4>& v) {
    const std::int64_t n = v[0], m = v[1], k = v[2], l = v[3];
    if (n <= 0) {
        return {l, l};
    }
    const std::int64_t drawLo = m < 0 ? m + 1 : 0;
    const std::int64_t drawHi = m > 0 ? m - 1 : 0;
    return {n * (drawLo + k + 1) + l, n * (drawHi + k + 1) + l};
}

// True when shown is the canonical decimal text of a value within b.
inline bool ShowsTotalWithin(const std::string& shown, Bounds b) {
    std::int64_t v = 0;
    const char* end = shown.data() + shown.size();
    const auto [ptr, ec] = std::from_chars(shown.data(), end, v);
    return ec == std::errc() && ptr == end && shown == std::to_string(v) && v >= b.lo && v <= b.hi;
}

} // namespace oracle
