// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

struct TextCase {
    const char* name;
    // A plain C string ends at its first NUL, so a text with a NUL inside cannot be a row here;
    // EmbeddedNulIsKept covers that case.
    const char* utf8;
    std::wstring utf16;
};

class TextRoundTrip : public testing::TestWithParam<TextCase> {};

TEST_P(TextRoundTrip, ConvertsBothWays) {
    EXPECT_EQ(Utf8ToWide(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(WideToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    testing::Values(TextCase{"Empty", "", L""}, TextCase{"Ascii", "Dobj!", L"Dobj!"},
                    TextCase{"Caption", "Kockadob\xc3\xa1s", L"Kockadob\u00e1s"},
                    TextCase{"Result", "m\xc3\xa9g nincs", L"m\u00e9g nincs"},
                    TextCase{"DoubleAcute", "\xc5\x91\xc5\xb1", L"\u0151\u0171"},
                    // U+1F3B2, a die: a surrogate pair in UTF-16
                    TextCase{"SurrogatePair", "\xf0\x9f\x8e\xb2",
                             std::wstring{wchar_t(0xD83C), wchar_t(0xDFB2)}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(Text, InvalidInputBecomesReplacementCharacters) {
    // The literal is split because a hexadecimal escape takes every hex digit after it, and the
    // letter b is one.
    EXPECT_EQ(Utf8ToWide("a\xff"
                         "b"),
              L"a\uFFFDb");
    EXPECT_EQ(Utf8ToWide("\xc3"), L"\uFFFD"); // cut in the middle of a letter
    // 0xD83C is a high surrogate with no low one after it; the expected bytes EF BF BD are U+FFFD
    // in UTF-8, and the b that follows must survive.
    EXPECT_EQ(WideToUtf8(std::wstring{L'a', wchar_t(0xD83C), L'b'}), "a\xef\xbf\xbd"
                                                                     "b");
}

TEST(Text, EmbeddedNulIsKept) {
    // The explicit length 3 keeps the NUL and the b; without it the string would stop at "a" and
    // the test would prove nothing.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(WideToUtf8(Utf8ToWide(withNul)), withNul);
}

} // namespace
