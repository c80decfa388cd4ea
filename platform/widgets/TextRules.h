// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// What the component layer makes of a text from outside the program (typed, pasted, dropped,
// committed by an input method or set by assistive technology) before it keeps or shows it.
// Every toolkit's edit box and label follows these rules.

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

// What a one-line edit box keeps of text (UTF-8): its first line (a line ends at CR, LF, VT, FF,
// NEL, U+2028 or U+2029); no control character but tab (C0, DEL, C1); only well-formed
// characters (never half of one, such as a lone surrogate); of those, the whole extended
// grapheme clusters (what a person sees as one character: unicode::GraphemeClusterEnd) that fit
// into maxLength UTF-16 units (0: no limit), from the start: the first that does not fit is left
// out whole, and all after it. The limit counts UTF-16 units, as every toolkit's box does: 👍🏽
// takes four, é as e and a combining accent two.
std::string EditText(std::string_view text, int maxLength);

// What a box keeps of a change it reports, kept (UTF-8) being what it held before: text (UTF-16)
// is its whole text now and caret (in UTF-16 units) where its caret is, at the end of what was
// typed, pasted, dropped or committed. The change is taken as one insertion that ends at the
// caret, in place of what differs from kept (where that can be read two ways, the way that
// changes less). The rest stays as kept had it; of the insertion, the box keeps its first line
// without control characters, and of that the whole clusters of the text they make that fit the
// room the rest leaves, from the front: the first that does not fit is left out whole, and all
// after it. So a full box takes nothing more, and a cluster that would grow past the limit
// (an accent typed after a letter in a full box) takes nothing either.
std::string ChangedText(std::string_view kept, std::u16string_view text, std::size_t caret,
                        int maxLength);

// UTF-16 as UTF-8, as a toolkit reports a box's text. A lone surrogate, half of a character,
// is kept as its own three bytes, which are not well-formed UTF-8: EditText and ChangedText
// leave it out, and the box is given back the text without it.
std::string Utf8FromUtf16(std::u16string_view text);

// A text from outside as it is shown among the program's own words: as an isolated run (between
// U+2068 and U+2069) when it holds a character that can reorder the words around it (a
// right-to-left letter, RLM or ALM, an Arabic digit, or an explicit embedding, override or
// isolate: unicode::CanReorderNeighbours); any other text, Hungarian letters and LRM included,
// unchanged. The text's own isolates are balanced inside the run (an LRI before it for each PDI
// that closes none of its own, a PDI after it for each it leaves open), so nothing in it can end
// the run early or keep it open.
std::string IsolatedRun(const std::string& text);

// A text shown on one line: control characters and line breaks as their visible pictures
// (U+2400 ...), so nothing of the text is hidden and it never breaks the line. Tab stays.
std::string OneLineText(const std::string& text);

// Where two texts differ (any string type of size() and []): the length of their common head
// and, of what is left, of their common tail; the rest of was is what now replaced.
struct Replaced {
    std::size_t head = 0;
    std::size_t tail = 0;
};
template <typename Text> Replaced Difference(const Text& was, const Text& now) {
    const std::size_t wasSize = std::size_t(was.size());
    const std::size_t nowSize = std::size_t(now.size());
    const std::size_t shorter = std::min(wasSize, nowSize);
    Replaced replaced;
    while (replaced.head < shorter && was[replaced.head] == now[replaced.head]) {
        ++replaced.head;
    }
    while (replaced.tail < shorter - replaced.head &&
           was[wasSize - 1 - replaced.tail] == now[nowSize - 1 - replaced.tail]) {
        ++replaced.tail;
    }
    return replaced;
}

} // namespace platform
