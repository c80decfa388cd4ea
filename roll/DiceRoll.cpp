// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "roll/DiceRoll.h"

#include "platform/runtime/Random.h"
#include "platform/runtime/SysUtils.h"

#include <cstdint>
#include <string>

namespace roll {

std::int32_t ParseSettingValue(const std::string& text) {
    return platform::StrToInt(text);
}

RollSettings ParseRollSettings(const SettingTexts& texts) {
    RollSettings settings;
    settings.RollCount = ParseSettingValue(texts.RollCount);
    settings.SideCount = ParseSettingValue(texts.SideCount);
    settings.EachRollAddend = ParseSettingValue(texts.EachRollAddend);
    settings.FinalAddend = ParseSettingValue(texts.FinalAddend);
    return settings;
}

void ReseedRandom() {
    platform::Randomize();
}

std::int32_t DrawDie(platform::RandomEngine& engine, std::int32_t n) {
    return platform::Random(engine, n);
}

std::int32_t DrawDie(std::int32_t n) {
    return DrawDie(platform::ProcessRandom(), n);
}

// RunningTotal := draw + RunningTotal + K + 1 until RollsDone = N, for N >= 1. The sums run in
// unsigned 32-bit arithmetic, which wraps by definition. The rolls draw from a local copy of the
// engine, which the compiler keeps in registers, and hand its state back at the end.
std::int32_t RollDice(const RollSettings& settings, platform::RandomEngine& engine) {
    const std::int32_t rollCount = settings.RollCount;
    if (rollCount <= 0) {
        return settings.FinalAddend;
    }
    const std::int32_t sideCount = settings.SideCount;
    const std::uint32_t perRoll = static_cast<std::uint32_t>(settings.EachRollAddend) + 1u;
    platform::RandomEngine local = engine;
    std::uint32_t runningTotal = 0;
    std::int32_t rollsDone = 0;
    do {
        rollsDone += 1;
        const auto draw = static_cast<std::uint32_t>(DrawDie(local, sideCount));
        runningTotal = draw + runningTotal + perRoll;
    } while (rollsDone != rollCount);
    engine = local;
    return static_cast<std::int32_t>(runningTotal +
                                     static_cast<std::uint32_t>(settings.FinalAddend));
}

std::int32_t RollDice(const RollSettings& settings) {
    return RollDice(settings, platform::ProcessRandom());
}

std::string ResultText(std::int32_t total) {
    return platform::IntToStr(total);
}

} // namespace roll
