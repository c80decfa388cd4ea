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

std::int32_t DrawDie(std::int32_t n) {
    return platform::Random(n);
}

// The sums run in unsigned 32-bit arithmetic, which wraps by definition; the conversion back to
// int32_t is modular as well.
std::int32_t RollDice(const RollSettings& settings) {
    if (settings.RollCount <= 0) {
        return settings.FinalAddend;
    }
    const std::uint32_t perRoll = static_cast<std::uint32_t>(settings.EachRollAddend) + 1u;
    std::uint32_t runningTotal = 0;
    std::int32_t rollsDone = 0;
    do {
        rollsDone += 1;
        const std::int32_t draw = DrawDie(settings.SideCount);
        runningTotal = static_cast<std::uint32_t>(draw) + runningTotal + perRoll;
    } while (rollsDone != settings.RollCount);
    return static_cast<std::int32_t>(runningTotal +
                                     static_cast<std::uint32_t>(settings.FinalAddend));
}

std::string ResultText(std::int32_t total) {
    return platform::IntToStr(total);
}

} // namespace roll
