// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The characters of UTF-8 text, what a person sees as one character (an extended grapheme
// cluster), and the properties of theirs that the layer's text rules read from the Unicode
// Character Database (UnicodeTables.h).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::unicode {

// What DecodeUtf8 gives for a byte that does not start a well-formed UTF-8 sequence.
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// The character at text[at], and how many bytes it takes; kInvalid, one byte, for a byte that
// does not start a well-formed UTF-8 sequence (a surrogate, an overlong form, beyond U+10FFFF).
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& bytes);

// c appended to out as UTF-8; a surrogate too, as its three bytes.
void AppendUtf8(char32_t c, std::string& out);

// c by its simple lower-case mapping (one character for one); c itself where there is none.
char32_t SimpleLowerCase(char32_t c);

// Whether c can reorder the text around it: a right-to-left character (bidi class R or AL, RLM
// and ALM among them), an Arabic digit (AN), or an explicit embedding, override or isolate
// (U+202A ... U+202E, U+2066 ... U+2069). An unassigned code point counts by its block's default.
bool CanReorderNeighbours(char32_t c);

// Where the extended grapheme cluster (Unicode's UAX #29) that starts at text[at] ends: a base
// with its marks, a Hangul syllable of jamo, a flag of two regional indicators, an emoji with its
// modifiers, variation selectors and keycap, or a zero-width joiner sequence of emoji. at is
// where a cluster starts (the text's start, or the end of the one before). A byte that starts no
// well-formed UTF-8 sequence is a cluster of its own, as a control character is; CR LF is one.
std::size_t GraphemeClusterEnd(std::string_view text, std::size_t at);

} // namespace platform::unicode
