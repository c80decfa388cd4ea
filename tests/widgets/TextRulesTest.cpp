// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The rules every toolkit's edit box and label follow, on texts no keyboard types.

#include "platform/widgets/TextRules.h"

#include "tests/lib/TestPrinters.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Kept {
    std::string text;
    int maxLength;
    std::string kept;
};

void PrintTo(const Kept& c, std::ostream* os) {
    *os << testlib::Visible(c.text) << " within " << c.maxLength;
}

class EditTextTest : public testing::TestWithParam<Kept> {};

TEST_P(EditTextTest, KeepsTheFirstLineOfWholeCharactersWithinTheLimit) {
    EXPECT_EQ(platform::EditText(GetParam().text, GetParam().maxLength), GetParam().kept);
}

// Bytes a and b side by side (a hexadecimal escape would take a digit after it for itself).
std::string Join(const char* a, const char* b) {
    return std::string(a) + b;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditTextTest,
    testing::Values(Kept{"12", 2, "12"}, Kept{"123", 2, "12"}, Kept{"", 2, ""},
                    Kept{std::string("1\0x", 3), 2, "1x"}, // NUL left out
                    Kept{"1\t", 2, "1\t"},                 // tab stays
                    Kept{Join("\x1b", "7"), 2, "7"}, Kept{Join("\x7f", "7"), 2, "7"},
                    Kept{"\u009b7", 2, "7"}, // a C1 control
                    Kept{"1\n2", 2, "1"}, Kept{"1\r2", 2, "1"}, Kept{"\r\n7", 2, ""},
                    Kept{"1\v2", 2, "1"}, Kept{"1\f2", 2, "1"}, Kept{"1\u00852", 2, "1"},
                    Kept{"1\u20282", 2, "1"}, Kept{"1\u20292", 2, "1"},
                    Kept{"a\U0001F3B2", 2, "a"},                 // the die needs two units
                    Kept{"\U0001F3B27", 2, "\U0001F3B2"},        // and fits alone
                    Kept{Join("a", "\xed\xa0\xbc"), 2, "a"},     // a lone surrogate
                    Kept{Join("\xc0\xb1", "5"), 2, "5"},         // an overlong '1'
                    Kept{Join("\xe2\x82", "5"), 2, "5"},         // a cut sequence
                    Kept{Join("\xf4\x90\x80\x80", "5"), 2, "5"}, // beyond U+10FFFF
                    Kept{"\u202E1", 2, "\u202E1"},               // RLO is kept as typed
                    Kept{std::string(1 << 20, '9'), 2, "99"}, Kept{"1\n2", 0, "1"}),
    [](const testing::TestParamInfo<Kept>& info) {
        return testlib::NamePart(info.param.text) + "_Within" +
               std::to_string(info.param.maxLength);
    });

TEST(Utf8FromUtf16, LoneSurrogatesAreLeftForTheEditRuleToDrop) {
    EXPECT_EQ(platform::Utf8FromUtf16(u"a\U0001F3B2"), "a\U0001F3B2");
    const std::u16string lone{u'a', char16_t(0xD83C)};
    EXPECT_EQ(platform::EditText(platform::Utf8FromUtf16(lone), 0), "a");
    const std::u16string low{char16_t(0xDFB2), u'b'};
    EXPECT_EQ(platform::EditText(platform::Utf8FromUtf16(low), 0), "b");
}

struct Shown {
    const char* name;
    std::string text;
    bool isolated; // shown between U+2068 and U+2069, or as it is
};

void PrintTo(const Shown& c, std::ostream* os) {
    *os << testlib::Visible(c.text);
}

class IsolatedRunTest : public testing::TestWithParam<Shown> {};

TEST_P(IsolatedRunTest, IsolatesOnlyTextsThatCanReorderTheirNeighbours) {
    const Shown& c = GetParam();
    EXPECT_EQ(platform::IsolatedRun(c.text), c.isolated ? "\u2068" + c.text + "\u2069" : c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IsolatedRunTest,
    testing::Values(
        // left to right or neutral, LRM too: as typed
        Shown{"Empty", "", false}, Shown{"Ascii", "a b", false}, Shown{"Digits", "12", false},
        Shown{"HungarianE", "é", false}, Shown{"HungarianO", "ő", false},
        Shown{"HungarianCapitals", "ŐÉ", false}, Shown{"Cyrillic", "ж", false},
        Shown{"Die", "\U0001F3B2", false}, Shown{"Lrm", "\u200E5", false},
        Shown{"InvalidBytes", Join("\xc3", "1"), false},
        // right to left (R, AL), Arabic digits (AN), anywhere in the text, unassigned ones by
        // their block's default, beyond the Basic Multilingual Plane too
        Shown{"HebrewAlef", "\u05D0", true}, Shown{"ArabicAlef", "\u0627", true},
        Shown{"ArabicIndicDigit", "\u0661", true}, Shown{"AfterAscii", "1\u05D0", true},
        Shown{"UnassignedHebrew", "\u05FF", true}, Shown{"AdlamAlif", "\U0001E900", true},
        // the explicit formatting characters
        Shown{"Lre", "\u202A", true}, Shown{"Rle", "\u202B", true}, Shown{"Pdf", "\u202C", true},
        Shown{"Lro", "\u202D", true}, Shown{"Rlo", "\u202E1", true},
        Shown{"BalancedLri", "\u2066a\u2069", true}, Shown{"BalancedRli", "\u2067\u2069", true},
        Shown{"BalancedFsi", "1\u2068\u2069", true}, Shown{"Rlm", "\u200F5", true},
        Shown{"Alm", "\u061C", true}),
    [](const testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

// A PDI of the text's own closes no isolate of the program's, and an isolate it leaves open
// closes before the program's words go on.
TEST(IsolatedRun, TheTextsOwnIsolatesAreBalancedInsideTheRun) {
    EXPECT_EQ(platform::IsolatedRun("\u2069\u200F"), "\u2068\u2066\u2069\u200F\u2069");
    EXPECT_EQ(platform::IsolatedRun("\u2069\u2069"), "\u2068\u2066\u2066\u2069\u2069\u2069");
    EXPECT_EQ(platform::IsolatedRun("\u2067a"), "\u2068\u2067a\u2069\u2069");
    EXPECT_EQ(platform::IsolatedRun("\u2068\u2066"), "\u2068\u2068\u2066\u2069\u2069\u2069");
    EXPECT_EQ(platform::IsolatedRun("\u2069\u2066"), "\u2068\u2066\u2069\u2066\u2069\u2069");
}

TEST(OneLineText, ControlCharactersAndLineBreaksShowAsPictures) {
    EXPECT_EQ(platform::OneLineText(std::string("a\0b", 3)), "a\u2400b");
    EXPECT_EQ(platform::OneLineText("a\r\nb"), "a\u240D\u240Ab");
    EXPECT_EQ(platform::OneLineText("a\u2028b"), "a\u2424b");
    EXPECT_EQ(platform::OneLineText("a\tb \x7f"), "a\tb \u2421");
    EXPECT_EQ(platform::OneLineText("Kockadobás"), "Kockadobás");
}

} // namespace
