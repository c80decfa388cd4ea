// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "roll/RollDescription.h"

#include "tests/lib/TestPrinters.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using roll::SettingTexts;

// Checks the Hungarian sentence that roll::DescribeRoll builds around the four setting texts. A
// table compares whole sentences, so the fixed words, the order of the texts and each space count.
// A separate test then measures the sentence in characters, not bytes, to pin the length of its
// fixed part.
struct Sentence {
    SettingTexts texts;
    std::string sentence;
};

void PrintTo(const Sentence& c, std::ostream* os) {
    const SettingTexts& t = c.texts;
    *os << testlib::Visible({t.RollCount, t.SideCount, t.EachRollAddend, t.FinalAddend});
}

class DescribeRollCase : public testing::TestWithParam<Sentence> {};

TEST_P(DescribeRollCase, JoinsTheTextsAsTheyStand) {
    EXPECT_EQ(roll::DescribeRoll(GetParam().texts), GetParam().sentence);
}

// The texts are inserted without conversion, so empty, non-numeric and even broken UTF-8 texts
// must come through unchanged. An empty side count leaves two spaces in a row, and the lone byte
// \xc3 stays a single byte before the hyphen.
INSTANTIATE_TEST_SUITE_P(
    Sentences, DescribeRollCase,
    testing::Values(
        Sentence{{"1", "6", "0", "0"},
                 "1-szer dobsz 6 oldalú kockával, közben mindig hozzáadsz 0-t, a legvégén pedig "
                 "0-t!"},
        Sentence{{"12", "20", "3", "-1"},
                 "12-szer dobsz 20 oldalú kockával, közben mindig hozzáadsz 3-t, a legvégén "
                 "pedig -1-t!"},
        Sentence{{"3", "", "0", "0"},
                 "3-szer dobsz  oldalú kockával, közben mindig hozzáadsz 0-t, a legvégén pedig "
                 "0-t!"},
        Sentence{{"", "", "", ""},
                 "-szer dobsz  oldalú kockával, közben mindig hozzáadsz -t, a legvégén pedig -t!"},
        Sentence{{"$A", " 7", "x", "7 "},
                 "$A-szer dobsz  7 oldalú kockával, közben mindig hozzáadsz x-t, a legvégén "
                 "pedig 7 -t!"},
        Sentence{{"áő", "😀", "Ű", "\xc3"},
                 "áő-szer dobsz 😀 oldalú kockával, közben mindig hozzáadsz Ű-t, a legvégén "
                 "pedig \xc3-t!"}),
    [](const testing::TestParamInfo<Sentence>& info) {
        const SettingTexts& t = info.param.texts;
        return testlib::NamePart({t.RollCount, t.SideCount, t.EachRollAddend, t.FinalAddend});
    });

// Characters of UTF-8 text: every byte that is not a continuation byte.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        // A continuation byte has the top bits 10. The letter ő is the bytes c5 91: c5 counts, 91
        // masked with c0 gives 80 and does not.
        count += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Four texts of two characters add 8 to the fixed 78. The accented row takes two bytes per letter,
// so a count of bytes would not give 86 there.
TEST(DescribeRoll, HasSeventyEightFixedCharactersAndEightAtMostFromTheBoxes) {
    EXPECT_EQ(Characters(roll::DescribeRoll({"", "", "", ""})), 78u);
    EXPECT_EQ(Characters(roll::DescribeRoll({"99", "99", "-9", "-9"})), 86u);
    EXPECT_EQ(Characters(roll::DescribeRoll({"áé", "öú", "őű", "ÁÉ"})), 86u);
}

} // namespace
