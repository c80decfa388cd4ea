// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/runtime/SysUtils.h"

#include "tests/lib/TestPrinters.h"
#include "tests/reference/IntegerSyntax.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::EConvertError;
using platform::IntToStr;
using platform::StrToInt;

using testlib::kMax;
using testlib::kMin;
using testlib::NamePart;
using testlib::Visible;

// The message StrToInt throws for text, or "" when it throws nothing.
std::string FailureOf(const std::string& text) {
    try {
        // Only the failure matters, so the value is dropped. An exception of another type is not
        // caught and fails the calling test.
        StrToInt(text);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    // Cannot be mistaken for a failure, because the expected message has fixed words even for an
    // empty text.
    return "";
}

// A text StrToInt must accept, with the value it must give.
struct ValidText {
    std::string text;
    std::int32_t value;
};

void PrintTo(const ValidText& c, std::ostream* os) {
    *os << Visible(c.text) << " is " << c.value;
}

class StrToIntValid : public testing::TestWithParam<ValidText> {};

// The shared reference of the syntax is held to the same table, so that the fuzzer's and the
// window sweep's expectations rest on checked ground.
TEST_P(StrToIntValid, GivesItsValue) {
    const ValidText& c = GetParam();
    SCOPED_TRACE(Visible(c.text));
    EXPECT_EQ(StrToInt(c.text), c.value);
    EXPECT_EQ(reference::IntegerValue(c.text), c.value);
}

// Decimal texts must fit the signed range, while hexadecimal ones may fill all 32 bits and are
// read as a signed pattern: $FFFFFFFF is -1. A minus sign then negates with wrapping, so
// -$FFFFFFFF is 1 and -$80000000 stays kMin. Leading zeros do not count towards the range.
INSTANTIATE_TEST_SUITE_P(
    Syntax, StrToIntValid,
    testing::Values(
        // decimal, blanks and signs
        ValidText{"0", 0}, ValidText{"7", 7}, ValidText{"99", 99}, ValidText{"00", 0},
        ValidText{"007", 7}, ValidText{" 7", 7}, ValidText{"   42", 42}, ValidText{"+5", 5},
        ValidText{"-0", 0}, ValidText{"+0", 0}, ValidText{"-9", -9}, ValidText{" -12", -12},
        ValidText{" +3", 3},
        // every hexadecimal prefix, both letter cases
        ValidText{"$A", 10}, ValidText{"xA", 10}, ValidText{"XA", 10}, ValidText{"0xA", 10},
        ValidText{"0Xa", 10}, ValidText{"X0", 0}, ValidText{"$ff", 255}, ValidText{"x1F", 31},
        ValidText{"0x0", 0}, ValidText{" $10", 16}, ValidText{"-$1", -1}, ValidText{"+xB", 11},
        ValidText{"-0x10", -16},
        // range edges
        ValidText{"2147483647", kMax}, ValidText{"-2147483648", kMin},
        ValidText{"+2147483647", kMax}, ValidText{"0000000000002147483647", kMax},
        ValidText{"-0000000000002147483648", kMin}, ValidText{"$7FFFFFFF", kMax},
        ValidText{"$FFFFFFFF", -1}, ValidText{"$80000000", kMin}, ValidText{"-$80000000", kMin},
        ValidText{"-$FFFFFFFF", 1}, ValidText{"-$7FFFFFFF", -kMax}, ValidText{"$0000000001", 1},
        ValidText{"0x00000000FFFFFFFF", -1}),
    [](const testing::TestParamInfo<ValidText>& info) { return NamePart(info.param.text); });

// Both constructors are implicit, so the table can mix plain literals with std::string values. The
// latter are needed for texts with a zero byte, where a const char* would end early.
struct InvalidText {
    InvalidText(const char* t) : text(t) {}
    InvalidText(std::string t) : text(std::move(t)) {}
    std::string text;
};

void PrintTo(const InvalidText& c, std::ostream* os) {
    *os << Visible(c.text);
}

class StrToIntInvalid : public testing::TestWithParam<InvalidText> {};

TEST_P(StrToIntInvalid, NamesTheWholeText) {
    const std::string& text = GetParam().text;
    SCOPED_TRACE(Visible(text));
    // Built with std::string, so a zero byte inside the text is compared too and does not cut the
    // message short.
    EXPECT_EQ(FailureOf(text), "'" + text + "' is not a valid integer value");
    EXPECT_EQ(reference::IntegerValue(text), std::nullopt);
}

// A prefix may only follow the optional sign directly, which rules out 0$1 and 00x1, and a blank
// is allowed only in front. $100000000 needs 33 bits and is out of range. The literal with a
// leading zero byte is written in two pieces because \01 in one piece would be a single octal
// escape.
INSTANTIATE_TEST_SUITE_P(
    Syntax, StrToIntInvalid,
    testing::ValuesIn(std::vector<InvalidText>{
        // nothing to read
        "", " ", "   ", "-", "+", " -", "$", "x", "X", "0x", "0X", "-$", "+0x", " x",
        // trailing or inner characters
        "7 ", "1x", "1 2", "12a", "$G", "xg", "0x1G", "$1 ", "0 ", "1-", "1+",
        // misplaced or doubled signs and prefixes
        "--1", "+-1", "-+1", "++1", "- 1", "+ 1", "$-1", "x+1", "$$1", "0$1", "0xx1", "x0x1",
        "$0x1", "00x1",
        // blanks other than the space
        "\t1", "1\t", "\n1", "\r1", "\v1", "\f1", std::string("1\0", 2),
        std::string("\0"
                    "1",
                    2),
        // letters and other characters
        "a", "e1", "1e3", "1.0", ",1", "1,000", "áő", "1ő", "é", "\xc3", "😀", "½",
        // out of range
        "2147483648", "-2147483649", "4294967296", "99999999999999999999999",
        "-99999999999999999999999", "$100000000", "-$100000000", "0x1FFFFFFFF",
        "$FFFFFFFFFFFFFFFFF"}),
    [](const testing::TestParamInfo<InvalidText>& info) { return NamePart(info.param.text); });

// The message literally, for the texts a user meets first.
TEST(StrToIntMessage, QuotesTheTextAsGiven) {
    EXPECT_EQ(FailureOf(""), "'' is not a valid integer value");
    EXPECT_EQ(FailureOf("7 "), "'7 ' is not a valid integer value");
    EXPECT_EQ(FailureOf(" a"), "' a' is not a valid integer value");
    EXPECT_EQ(FailureOf("0x"), "'0x' is not a valid integer value");
    EXPECT_EQ(FailureOf("áő"), "'áő' is not a valid integer value");
    // The explicit lengths carry the zero byte through: 3 bytes of input, and 34 for the message,
    // which is 5 for the quoted text and 29 for the words after it.
    EXPECT_EQ(FailureOf(std::string("1\0z", 3)),
              std::string("'1\0z' is not a valid integer value", 34));
}

TEST(StrToIntMessage, WhatIsTheMessageAndTheClassIsAPlatformException) {
    try {
        // Thrown as EConvertError but caught by reference to the base class, which keeps the
        // object whole: the cast below can still find the derived type.
        StrToInt("x");
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
        EXPECT_NE(dynamic_cast<const EConvertError*>(&e), nullptr);
    }
}

// The program against the shared reference of the syntax.
TEST(StrToIntExhaustive, EveryTextOfUpToTwoCharactersMatchesTheReference) {
    // One entry per character, not per byte: 95 printable ASCII characters, the tab and 18
    // accented letters of two bytes each, 114 in all.
    std::vector<std::string> alphabet;
    for (char c = 0x20; c < 0x7f; ++c) {
        alphabet.emplace_back(1, c);
    }
    alphabet.emplace_back("\t");
    for (const char* letter : {"á", "é", "í", "ó", "ö", "ő", "ú", "ü", "ű", "Á", "É", "Í", "Ó", "Ö",
                               "Ő", "Ú", "Ü", "Ű"}) {
        alphabet.emplace_back(letter);
    }

    // The empty text, 114 single characters and 114 * 114 pairs make 13,111 texts.
    std::vector<std::string> texts{""};
    for (const std::string& a : alphabet) {
        texts.push_back(a);
        for (const std::string& b : alphabet) {
            texts.push_back(a + b);
        }
    }

    // Collected instead of asserted one by one, so a single run lists every text that differs.
    std::vector<std::string> mismatches;
    // Under the syntax in the tables above 206 texts are valid: 10 single digits, 100 pairs of
    // digits, 30 digits after a space or sign, and 66 hexadecimal digits after $, x or X.
    std::size_t valid = 0;
    for (const std::string& text : texts) {
        const std::optional<std::int32_t> expected = reference::IntegerValue(text);
        valid += expected ? 1 : 0;
        // Taken first, because StrToInt may be called directly below only once the text is known
        // not to throw.
        const std::string failure = FailureOf(text);
        if (expected) {
            if (!failure.empty()) {
                mismatches.push_back(Visible(text) + " threw " + failure);
            } else if (StrToInt(text) != *expected) {
                mismatches.push_back(Visible(text) + " gave " + std::to_string(StrToInt(text)));
            }
        } else if (failure != "'" + text + "' is not a valid integer value") {
            // Covers both a wrong message and no exception at all, where failure is empty.
            mismatches.push_back(Visible(text) + " gave \"" + failure + "\"");
        }
    }
    // The reference itself must accept some texts and reject others, or it checks nothing.
    EXPECT_GT(valid, 200u);
    EXPECT_LT(valid, texts.size() / 2);
    EXPECT_THAT(mismatches, testing::IsEmpty());
}

struct Decimal {
    std::int32_t value;
    std::string text;
};

void PrintTo(const Decimal& c, std::ostream* os) {
    *os << c.value;
}

class IntToStrCase : public testing::TestWithParam<Decimal> {};

TEST_P(IntToStrCase, WritesPlainDecimalAndReadsBack) {
    const Decimal& c = GetParam();
    EXPECT_EQ(IntToStr(c.value), c.text);
    // The round trip ties the two functions together: what IntToStr writes must be readable by
    // StrToInt.
    EXPECT_EQ(StrToInt(IntToStr(c.value)), c.value);
}

// kMin is the edge to watch, as its magnitude 2147483648 does not fit in a signed 32-bit value and
// cannot be had by negating it.
INSTANTIATE_TEST_SUITE_P(
    Edges, IntToStrCase,
    testing::Values(Decimal{0, "0"}, Decimal{7, "7"}, Decimal{-4, "-4"}, Decimal{10, "10"},
                    Decimal{-10, "-10"}, Decimal{9999, "9999"}, Decimal{-801, "-801"},
                    Decimal{1000000, "1000000"}, Decimal{kMax, "2147483647"},
                    Decimal{kMin, "-2147483648"}, Decimal{kMin + 1, "-2147483647"}),
    [](const testing::TestParamInfo<Decimal>& info) { return NamePart(info.param.value); });

} // namespace
