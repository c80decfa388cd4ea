// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "roll/DiceRoll.h"

#include "platform/runtime/RandomEngine.h"
#include "platform/runtime/SysUtils.h"
#include "tests/lib/TestPrinters.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using roll::RollSettings;
using roll::SettingTexts;

using testlib::kMax;
using testlib::kMin;
using testlib::NamePart;
using testlib::Visible;

// Checks the path of one dice request from four setting texts to a total and its printed form.
// roll::ParseRollSettings turns the texts into settings or throws an error that quotes the first
// unreadable text, and roll::RollDice turns the settings into a 32-bit total. Several tables use
// dice that draw 0 every time, so their totals can be worked out exactly; the tests with real dice
// check bounds, a mean and face counts instead. Each table feeds a fixture of its own, with the
// texts made readable for failure output and made into legal characters for test names.
std::string Show(const SettingTexts& t) {
    return Visible({t.RollCount, t.SideCount, t.EachRollAddend, t.FinalAddend});
}

// A row's name for four texts.
std::string Name(const SettingTexts& t) {
    return NamePart({t.RollCount, t.SideCount, t.EachRollAddend, t.FinalAddend});
}

// One roll request as the window makes it: reseed, convert, roll.
std::int32_t Request(const SettingTexts& texts) {
    roll::ReseedRandom();
    // The conversion is an argument of the roll, so it finishes before any die is drawn; an
    // unreadable text would throw out of this function.
    return roll::RollDice(roll::ParseRollSettings(texts));
}

TEST(ParseRollSettings, FillsTheFieldsInTheOrderOfTheBoxes) {
    // Four different values, so that two swapped fields would show.
    const RollSettings s = roll::ParseRollSettings({"1", "2", "3", "4"});
    EXPECT_EQ(s.RollCount, 1);
    EXPECT_EQ(s.SideCount, 2);
    EXPECT_EQ(s.EachRollAddend, 3);
    EXPECT_EQ(s.FinalAddend, 4);

    // The same fields through other spellings: a leading space, a plus sign, hexadecimal ($A is
    // 10) and a negative zero, which is plain 0.
    const RollSettings t = roll::ParseRollSettings({" 7", "+5", "$A", "-0"});
    EXPECT_EQ(t.RollCount, 7);
    EXPECT_EQ(t.SideCount, 5);
    EXPECT_EQ(t.EachRollAddend, 10);
    EXPECT_EQ(t.FinalAddend, 0);
}

// message is the complete text expected from the exception, quotes included.
struct BadTexts {
    SettingTexts texts;
    std::string message;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// BadTexts; without it a failing row would be printed as raw bytes.
void PrintTo(const BadTexts& c, std::ostream* os) {
    *os << Show(c.texts);
}

class ParseRollSettingsFailure : public testing::TestWithParam<BadTexts> {};

TEST_P(ParseRollSettingsFailure, NamesTheFirstBadTextOnly) {
    const BadTexts& c = GetParam();
    SCOPED_TRACE(Show(c.texts));
    try {
        roll::ParseRollSettings(c.texts);
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test, so the catch below plays no part in it.
        FAIL() << "no exception";
    } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.Message(), c.message);
    }
}

// The first bad text stands at each of the four positions in some row, and several rows have more
// bad texts after it: in 1, x, y, 0 both x and y are unreadable and the message must quote x.
INSTANTIATE_TEST_SUITE_P(
    FirstFailure, ParseRollSettingsFailure,
    testing::Values(BadTexts{{"1", "x", "y", "0"}, "'x' is not a valid integer value"},
                    BadTexts{{"a", "b", "c", "d"}, "'a' is not a valid integer value"},
                    BadTexts{{"1", "", "0", "0"}, "'' is not a valid integer value"},
                    BadTexts{{"1", "6", "7 ", "q"}, "'7 ' is not a valid integer value"},
                    BadTexts{{"1", "6", "0", "0x"}, "'0x' is not a valid integer value"},
                    BadTexts{{"áő", "6", "0", ""}, "'áő' is not a valid integer value"}),
    [](const testing::TestParamInfo<BadTexts>& info) { return Name(info.param.texts); });

struct FixedRoll {
    SettingTexts texts;
    std::int32_t total;
    std::string text;
};

void PrintTo(const FixedRoll& c, std::ostream* os) {
    *os << Show(c.texts);
}

class RollDiceFixed : public testing::TestWithParam<FixedRoll> {};

// A die of one side (or none) draws 0 every time, so these totals do not depend on the generator.
TEST_P(RollDiceFixed, GivesTheComputedTotal) {
    const FixedRoll& c = GetParam();
    SCOPED_TRACE(Show(c.texts));
    // Request reseeds on every pass, so a total that did depend on the draws would be likely to
    // differ within the twenty repeats.
    for (int repeat = 0; repeat < 20; ++repeat) {
        const std::int32_t total = Request(c.texts);
        ASSERT_EQ(total, c.total);
        ASSERT_EQ(roll::ResultText(total), c.text);
    }
}

// With a draw of 0 each roll counts as 1 plus its addend. The first row gives 3 * (1 + 2) + 5 =
// 14, the row of nines 99 * (1 + 99) + 99 = 9999, and the row with hexadecimal texts 10 * (1 + 0)
// - 5 = 5.
INSTANTIATE_TEST_SUITE_P(
    Totals, RollDiceFixed,
    testing::Values(
        FixedRoll{{"3", "1", "2", "5"}, 14, "14"}, FixedRoll{{"4", "0", "0", "0"}, 4, "4"},
        FixedRoll{{"2", "1", "-3", "0"}, -4, "-4"}, FixedRoll{{"1", "1", "0", "0"}, 1, "1"},
        FixedRoll{{"99", "1", "-9", "-9"}, -801, "-801"},
        FixedRoll{{"99", "0", "99", "99"}, 9999, "9999"}, FixedRoll{{"5", "-1", "-1", "0"}, 0, "0"},
        FixedRoll{{"$A", "x1", "0", "-$5"}, 5, "5"},
        // counts of 0 and below roll nothing: the total is L
        FixedRoll{{"0", "6", "5", "7"}, 7, "7"}, FixedRoll{{"-0", "6", "5", "-7"}, -7, "-7"},
        FixedRoll{{"-5", "99", "99", "99"}, 99, "99"}, FixedRoll{{"-9", "0", "0", "0"}, 0, "0"}),
    [](const testing::TestParamInfo<FixedRoll>& info) { return Name(info.param.texts); });

TEST(RollDice, CountOfZeroOrLessDrawsNothing) {
    for (const std::int32_t count : {0, -1, -5, -99, kMin}) {
        SCOPED_TRACE(count);
        // A six-sided die would change the engine's state when drawn, so equality with the copy
        // taken beforehand shows that no draw took place. The per-roll addend 3 must not reach the
        // total either.
        platform::RandomEngine engine(7);
        const platform::RandomEngine untouched = engine;
        EXPECT_EQ(roll::RollDice({count, 6, 3, -12}, engine), -12);
        EXPECT_EQ(engine, untouched);
    }
}

// Settings as a test parameter, printed in dice notation.
struct Dice {
    RollSettings settings;
};

void PrintTo(const Dice& c, std::ostream* os) {
    const RollSettings& s = c.settings;
    *os << s.RollCount << " D " << s.SideCount << " + " << s.EachRollAddend << " + "
        << s.FinalAddend;
}

class RollDiceWrapping : public testing::TestWithParam<Dice> {};

// Dice that draw 0 every time (one side, none, or the mirror of one): sums wrap as signed 32-bit,
// the exact total taken modulo 2^32.
TEST_P(RollDiceWrapping, MatchesTheExactTotalModulo2To32) {
    const RollSettings& s = GetParam().settings;
    // Widened before the + 1, since kMax + 1 does not fit in 32 bits. The + 1 is the value of a
    // roll that draws 0.
    const std::int64_t exact =
        std::int64_t{s.RollCount} * (std::int64_t{s.EachRollAddend} + 1) + s.FinalAddend;
    // The conversion to 32 unsigned bits is the reduction modulo 2^32; the last cast reads those
    // bits as signed. For 3, 1, kMax, kMax the exact total is 3 * 2^31 + 2^31 - 1 = 2^33 - 1,
    // which wraps to -1.
    const auto wrapped =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(exact)));
    EXPECT_EQ(roll::RollDice(s), wrapped);
}

INSTANTIATE_TEST_SUITE_P(Extremes, RollDiceWrapping,
                         testing::Values(Dice{{3, 1, kMax, kMax}}, Dice{{3, 1, kMin, kMin}},
                                         Dice{{2, 0, kMax, kMax}}, Dice{{1, 1, kMax, 0}},
                                         Dice{{1, 1, -1, kMin}}, Dice{{7, -1, kMax - 1, kMin}},
                                         Dice{{1'000'000, 1, kMax, 5}},
                                         Dice{{2'000'001, 0, 3'000, -3}}),
                         [](const testing::TestParamInfo<Dice>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the notation of PrintTo cannot serve here.
                             const RollSettings& s = info.param.settings;
                             return NamePart(s.RollCount) + "D" + NamePart(s.SideCount) + "_Plus_" +
                                    NamePart(s.EachRollAddend) + "_Plus_" + NamePart(s.FinalAddend);
                         });

TEST(RollDice, LargestTwoCharacterSettingsStayWithinTheirBounds) {
    constexpr int kRolls = 10'000;
    // Every die shows 1 at least and 99 at most, which puts the total between 9999 and 19701.
    constexpr std::int32_t kLow = 99 * (1 + 99) + 99;
    constexpr std::int32_t kHigh = 99 * (99 + 99) + 99;
    std::int64_t sum = 0;
    // Seeded once: the 10,000 totals all come from one continuing stream.
    roll::ReseedRandom();
    for (int i = 0; i < kRolls; ++i) {
        const std::int32_t total = roll::RollDice({99, 99, 99, 99});
        ASSERT_GE(total, kLow);
        ASSERT_LE(total, kHigh);
        sum += total;
    }
    // Mean 99 * (50 + 99) + 99; the mean of 10,000 totals has a standard deviation below 3.
    EXPECT_NEAR(static_cast<double>(sum) / kRolls, 14850.0, 20.0);
}

TEST(RollDice, StartValuesGiveEveryFaceOfOneDie) {
    // Indexed by the face itself, so slot 0 stays unused. The two assertions before the increment
    // keep the index inside the array.
    std::array<int, 7> faces{};
    for (int i = 0; i < 6'000; ++i) {
        // Each request reseeds, so the counts describe the first draw after a reseed and not the
        // later course of one stream.
        const std::int32_t total = Request({"1", "6", "0", "0"});
        ASSERT_GE(total, 1);
        ASSERT_LE(total, 6);
        ++faces[static_cast<std::size_t>(total)];
    }
    for (int face = 1; face <= 6; ++face) {
        // 1000 of each face are expected, with a standard deviation of about 29, so an even die
        // falls to 800 practically never.
        EXPECT_GT(faces[static_cast<std::size_t>(face)], 800) << "face " << face;
    }
}

} // namespace
