// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Font.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::win32::CreateScaledFont;
using platform::win32::FontDescription;
using platform::win32::FontRequest;
using platform::win32::IsFontFaceInstalled;
using platform::win32::kFallbackFace;
using platform::win32::ResolveFontFace;

// The face that GDI actually selects for font.
std::wstring SelectedFace(HFONT font) {
    // GetTextFaceW reports on the font selected into a device context, so a memory context
    // compatible with the screen is enough and no window is needed.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    // The caller keeps ownership of the font; selecting the old object back first leaves it free
    // to be deleted, which GDI does not allow while a context holds it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return face;
}

TEST(Font, TheFallbackFaceIsInstalledWithTheCentralEuropeanCharacterSet) {
    EXPECT_TRUE(IsFontFaceInstalled(kFallbackFace, EASTEUROPE_CHARSET));
    EXPECT_FALSE(IsFontFaceInstalled(L"No Such Face 7f3a", DEFAULT_CHARSET));
    // An empty name has to count as absent, although GDI's own enumeration reads an empty face
    // name as a request for every family.
    EXPECT_FALSE(IsFontFaceInstalled(L"", DEFAULT_CHARSET));
}

// An absent face gives the fallback, never the mapper's pick.
TEST(Font, AnAbsentFaceFallsBackToTheCondensedSans) {
    EXPECT_EQ(ResolveFontFace(L"No Such Face 7f3a", EASTEUROPE_CHARSET), kFallbackFace);
    EXPECT_EQ(ResolveFontFace(kFallbackFace, EASTEUROPE_CHARSET), kFallbackFace);
}

struct ScaleCase {
    int height;
    bool bold;
    UINT dpi;
    // Expected negative: GDI takes a negative lfHeight as the character height and a positive one
    // as the cell height. For 15 at 192 DPI it is -(15 * 192 / 96) = -30.
    LONG lfHeight;
};

class FontScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(FontScale, HeightIsTheScaledCharacterHeight) {
    const ScaleCase& c = GetParam();
    const LOGFONTW font = FontDescription(FontRequest{L"Impact", c.height, c.bold}, c.dpi);
    EXPECT_EQ(font.lfHeight, c.lfHeight);
    EXPECT_EQ(font.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, EASTEUROPE_CHARSET);
}

INSTANTIATE_TEST_SUITE_P(Heights, FontScale,
                         testing::Values(ScaleCase{15, true, 96, -15}, ScaleCase{24, true, 96, -24},
                                         ScaleCase{19, false, 96, -19},
                                         ScaleCase{15, true, 192, -30},
                                         ScaleCase{19, false, 144, -29}, // 28.5 rounds away
                                         ScaleCase{24, true, 120, -30}),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             // Googletest needs unique names of letters, digits and underscores,
                             // so two rows may not share height, weight and DPI. The first row is
                             // named 15BoldAt96.
                             const ScaleCase& c = info.param;
                             return std::to_string(c.height) + (c.bold ? "Bold" : "Regular") +
                                    "At" + std::to_string(c.dpi);
                         });

TEST(Font, CreatedFontSelectsTheResolvedFace) {
    const auto font = CreateScaledFont(FontRequest{L"Impact", 15, true}, 192);
    ASSERT_TRUE(font);
    LOGFONTW stored{};
    ASSERT_EQ(GetObjectW(font.get(), sizeof stored, &stored), static_cast<int>(sizeof stored));
    EXPECT_EQ(stored.lfHeight, -30);
    // Compared with the resolved face, not with "Impact" itself, so the test holds whether or not
    // that face is installed.
    EXPECT_EQ(SelectedFace(font.get()), ResolveFontFace(L"Impact", EASTEUROPE_CHARSET));
}

} // namespace
