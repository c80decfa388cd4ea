// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Where Tab, Shift+Tab and the arrow keys move the focus from each control of the dice roller's
// window, for the tests of the layer and of every toolkit. The tab order is Edit2 0, Edit3 1,
// Edit1 2, Button1 3, Edit4 4, Button2 5; the boxes are no tab stops, but Tab from one of them
// goes on from its place.

namespace form1 {

struct TabStep {
    const char* from;
    const char* tab;     // where Tab moves the focus
    const char* backtab; // where Shift+Tab does
};

inline constexpr TabStep kTabSteps[] = {
    {"Edit1", "Button1", "Button2"},   {"Edit2", "Button1", "Button2"},
    {"Edit3", "Button1", "Button2"},   {"Edit4", "Button2", "Button1"},
    {"Button1", "Button2", "Button2"}, {"Button2", "Button1", "Button1"},
};

// On a button an arrow key walks the tab stops (Left and Up as Shift+Tab, Right and Down as Tab);
// in a box it moves the caret and the box keeps the focus.
struct ArrowStep {
    const char* from;
    const char* key; // Left, Up, Right or Down
    const char* to;
};

inline constexpr ArrowStep kArrowSteps[] = {
    {"Button1", "Left", "Button2"},  {"Button1", "Up", "Button2"},
    {"Button1", "Right", "Button2"}, {"Button1", "Down", "Button2"},
    {"Button2", "Left", "Button1"},  {"Button2", "Up", "Button1"},
    {"Button2", "Right", "Button1"}, {"Button2", "Down", "Button1"},
    {"Edit1", "Left", "Edit1"},      {"Edit2", "Up", "Edit2"},
    {"Edit3", "Right", "Edit3"},     {"Edit4", "Down", "Edit4"},
};

} // namespace form1
