// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "roll/RollDescription.h"

#include <string>
#include <string_view>

namespace roll {
namespace {

// Joins the four typed texts with four fixed pieces, one after each text; nothing is parsed, so
// empty or invalid texts go in unchanged. RollFuzzer.cpp compares the result with its own copy of
// these pieces, so a new wording must go there too.
constexpr std::string_view kAfterCount = "-szer dobsz ";
constexpr std::string_view kAfterSides = " oldalú kockával, közben mindig hozzáadsz ";
constexpr std::string_view kAfterEachRoll = "-t, a legvégén pedig ";
constexpr std::string_view kAfterFinal = "-t!";

} // namespace

std::string DescribeRoll(const SettingTexts& texts) {
    std::string sentence;
    // Sizes count UTF-8 bytes, not characters: the pieces take 84, so the texts 1, 6, 0, 0 reserve
    // 88 and no append below reallocates.
    sentence.reserve(texts.RollCount.size() + texts.SideCount.size() + texts.EachRollAddend.size() +
                     texts.FinalAddend.size() + kAfterCount.size() + kAfterSides.size() +
                     kAfterEachRoll.size() + kAfterFinal.size());
    sentence += texts.RollCount;
    sentence += kAfterCount;
    sentence += texts.SideCount;
    sentence += kAfterSides;
    sentence += texts.EachRollAddend;
    sentence += kAfterEachRoll;
    sentence += texts.FinalAddend;
    sentence += kAfterFinal;
    return sentence;
}

} // namespace roll
