// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/Toolkit.h"

#include <vector>

namespace platform {

// Where a control stands in its form's reading order.
struct TReadingPlace {
    // Its row: rows run top to bottom.
    int Row = 0;
    // Its place among all the controls: rows top to bottom, each left to right.
    int Index = 0;

    bool operator==(const TReadingPlace&) const = default;
};

// The reading places of controls laid out at bounds, in the same order as bounds. A row starts
// with the topmost control not yet placed and takes every control whose top lies above the
// row's bottom as it grows; within a row, controls read left to right, equal ones in the given
// (creation) order.
std::vector<TReadingPlace> ReadingPlaces(const std::vector<toolkit::TRect>& bounds);

} // namespace platform
