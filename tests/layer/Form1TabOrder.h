// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Where Tab and Shift+Tab move the focus from each control of the dice roller's window, for the
// tests of the layer and of every toolkit. The tab order is Edit2 0, Edit3 1, Edit1 2,
// Button1 3, Edit4 4, Button2 5; the boxes are no tab stops, but Tab from one of them goes on
// from its place.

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

} // namespace form1
