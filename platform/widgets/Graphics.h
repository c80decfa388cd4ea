// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace platform {

// The desktop's colours by role; the toolkit resolves them each time it paints, so they follow
// a change of the desktop's colours while the program runs.
enum class TColor {
    clBtnFace,    // the face of buttons and dialogs
    clWindow,     // the background of edit boxes
    clWindowText, // text
};

// A control's font, drawn in clWindowText. Height is the character height in pixels (stored
// negative, as the original platform stores it); the face is resolved to an installed family by
// ResolveFontFamily.
struct TFont {
    std::string Name;
    int Height = 0;
    bool Bold = false;

    bool operator==(const TFont&) const = default;
};

// The installed family that stands for face: face itself when installed, otherwise a readable
// substitute. Resolved once per face through the linked toolkit, so no absent family ever
// reaches the toolkit's font matcher.
const std::string& ResolveFontFamily(const std::string& face);

// font with its face resolved to the installed family that stands for it.
TFont ResolvedFont(TFont font);

} // namespace platform
