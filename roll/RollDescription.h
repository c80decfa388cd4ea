// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "roll/DiceRoll.h"

#include <string>

namespace roll {

// The Hungarian sentence restating the four texts, used as they stand (UTF-8).
std::string DescribeRoll(const SettingTexts& texts);

} // namespace roll
