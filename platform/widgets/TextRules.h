// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// What the component layer makes of a text from outside the program (typed, pasted, dropped,
// committed by an input method or set by assistive technology) before it keeps or shows it.
// Every toolkit's edit box and label follows these rules.

#include <string>
#include <string_view>

namespace platform {

// What a one-line edit box keeps of text (UTF-8): its first line (a line ends at CR, LF, VT, FF,
// NEL, U+2028 or U+2029); no control character but tab (C0, DEL, C1); only whole, well-formed
// characters (never half of one, such as a lone surrogate); of those, the ones that fit into
// maxLength UTF-16 units (0: no limit).
std::string EditText(std::string_view text, int maxLength);

// UTF-16 as UTF-8, as a toolkit reports a box's text. A lone surrogate, half of a character,
// is kept as its own three bytes, which are not well-formed UTF-8: EditText leaves it out, and
// the box is given back the text without it.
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

} // namespace platform
