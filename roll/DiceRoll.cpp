#include "roll/DiceRoll.h"

#include "platform/runtime/Random.h"
#include "platform/runtime/RandomDetail.h"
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

std::int32_t DrawDie(std::int32_t n) {
    return platform::Random(n);
}

namespace {

// The roll loop: RunningTotal := draw + RunningTotal + K + 1 until RollsDone = count (count >= 1).
// The sums run in unsigned 32-bit arithmetic, which wraps by definition.
template <typename DrawFn>
std::uint32_t SumOfRolls(std::int32_t rollCount, std::uint32_t perRoll, DrawFn draw) {
    std::uint32_t runningTotal = 0;
    std::int32_t rollsDone = 0;
    do {
        rollsDone += 1;
        runningTotal = draw() + runningTotal + perRoll;
    } while (rollsDone != rollCount);
    return runningTotal;
}

} // namespace

// Each draw is DrawDie's, taken from the inline generator so that the loop keeps the generator's
// state in registers; for the usual positive side count the loop calls the bounded draw at once,
// which is what DrawDie does for it.
std::int32_t RollDice(const RollSettings& settings) {
    const std::int32_t rollCount = settings.RollCount;
    const std::int32_t sideCount = settings.SideCount;
    const std::uint32_t perRoll = static_cast<std::uint32_t>(settings.EachRollAddend) + 1u;
    const auto finalAddend = static_cast<std::uint32_t>(settings.FinalAddend);
    if (rollCount <= 0) {
        return settings.FinalAddend;
    }
    std::uint32_t runningTotal = 0;
    if (sideCount > 0) {
        const auto range = static_cast<std::uint32_t>(sideCount);
        runningTotal =
            SumOfRolls(rollCount, perRoll, [range] { return platform::detail::Bounded(range); });
    } else {
        runningTotal = SumOfRolls(rollCount, perRoll, [sideCount] {
            return static_cast<std::uint32_t>(platform::detail::Draw(sideCount));
        });
    }
    return static_cast<std::int32_t>(runningTotal + finalAddend);
}

std::string ResultText(std::int32_t total) {
    return platform::IntToStr(total);
}

} // namespace roll
