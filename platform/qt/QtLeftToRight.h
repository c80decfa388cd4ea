// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Labels that read left to right whatever their characters. QLabel takes a paragraph's
// direction from its text: a plain label from the first strong character outside isolates (a
// stray U+2069 ends one early), a selectable one from the first strong character at all, even
// inside an isolate, so a pasted U+200F could turn the whole message around.

class QLabel;
class QPainter;
class QSize;

namespace platform::qt {

// Draws the label's plain text where and as QLabel does, left to right, on the baseline of the
// label's own font, and without its direction controls, which have nothing to do then.
void DrawTextLeftToRight(QLabel& label, QPainter& painter);

// The label's text in one line: as wide as QLabel measures it, and one line of the label's own
// font high. QLabel's own height is that of the text's layout, which takes the tallest line of
// any fallback font that draws one of its characters, so it would depend on the fonts installed.
QSize SingleLineSize(const QLabel& label);

// A label of Qt's own (a message box's) painted with DrawTextLeftToRight from now on; its text
// is no longer selectable, as selectable text is laid out apart, by a guessing document. The
// label must have no frame.
void PaintLeftToRight(QLabel& label);

} // namespace platform::qt
