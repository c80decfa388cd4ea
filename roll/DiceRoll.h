// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

namespace platform {
class RandomEngine;
}

namespace roll {

// The raw texts of Edit1 .. Edit4, in that order, exactly as typed.
struct SettingTexts {
    std::string RollCount;
    std::string SideCount;
    std::string EachRollAddend;
    std::string FinalAddend;
};

// N D M + K + L.
struct RollSettings {
    std::int32_t RollCount = 0;      // N
    std::int32_t SideCount = 0;      // M
    std::int32_t EachRollAddend = 0; // K
    std::int32_t FinalAddend = 0;    // L
};

// Converts one setting text; throws platform::EConvertError on an invalid text.
std::int32_t ParseSettingValue(const std::string& text);

// Converts the four texts in order; the first failure propagates unchanged.
RollSettings ParseRollSettings(const SettingTexts& texts);

// Reseeds the process-wide generator (platform::ProcessRandom) from the clock.
void ReseedRandom();

// Advances engine and returns a draw uniform over 0 .. n-1; 0 for n = 0; uniform over n+1 .. 0
// for n < 0.
std::int32_t DrawDie(platform::RandomEngine& engine, std::int32_t n);

// DrawDie from the process-wide generator.
std::int32_t DrawDie(std::int32_t n);

// Rolls an M-sided die N times with DrawDie(engine, M), each roll counting face + K, then adds L.
// Sums wrap as signed 32-bit arithmetic. A count of 0 or less rolls nothing and returns L.
std::int32_t RollDice(const RollSettings& settings, platform::RandomEngine& engine);

// RollDice from the process-wide generator.
std::int32_t RollDice(const RollSettings& settings);

// The total as decimal text.
std::string ResultText(std::int32_t total);

} // namespace roll
