// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// TEdit: what a box reports (UTF-16, as the box holds it) or the program sets is held to the
// layer's rules (whole characters within MaxLength, the first line, no control characters), and
// the box is given the kept text back only when it differs from what the box holds.

#include "Fixtures.h"
#include "platform/widgets/TextRules.h"

#include <gmock/gmock.h>

namespace {

using layertest::Mutated;
using layertest::TestForm;
using recording::Handle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct TextRow : layertest::Row {
    std::u16string reported; // in the box whose MaxLength is 2
    std::string kept;
};

using BoxText = layertest::RecordingTable<TextRow>;

TEST_P(BoxText, ReportedTextIsHeldToTheRules) {
    const TextRow& row = GetParam();
    TestForm form(Mutated({}));
    auto& box = Handle<recording::Edit>(*form.Edit1);
    Toolkit().Clear();
    box.Report(row.reported);
    EXPECT_EQ(form.Edit1->Text(), row.kept);
    EXPECT_EQ(box.Text(), recording::Utf16(row.kept));
    if (row.kept == platform::Utf8FromUtf16(row.reported)) {
        EXPECT_THAT(Toolkit().Calls(), IsEmpty());
    } else {
        EXPECT_THAT(Toolkit().Calls(), ElementsAre("Edit1.SetText(" + row.kept + ")"));
    }
}

// The program's own SetText keeps the same and always shows it.
TEST_P(BoxText, TextSetByTheProgramIsHeldToTheRules) {
    const TextRow& row = GetParam();
    TestForm form(Mutated({}));
    Toolkit().Clear();
    form.Edit1->SetText(platform::Utf8FromUtf16(row.reported));
    EXPECT_EQ(form.Edit1->Text(), row.kept);
    EXPECT_EQ(Handle<recording::Edit>(*form.Edit1).Text(), recording::Utf16(row.kept));
    EXPECT_THAT(Toolkit().Calls(), ElementsAre("Edit1.SetText(" + row.kept + ")"));
}

const std::u16string kDie = u"\U0001F3B2"; // two UTF-16 units
const char16_t kHigh = 0xD83C;             // the die's first half
const char16_t kLow = 0xDFB2;              // and its second
INSTANTIATE_TEST_SUITE_P(
    MaxLength2, BoxText,
    ::testing::Values(TextRow{"one digit", u"7", "7"}, TextRow{"two digits", u"12", "12"},
                      TextRow{"empty", u"", ""}, TextRow{"a third character", u"123", "12"},
                      TextRow{"two accented letters", u"áő", "áő"}, TextRow{"a tab", u"\t1", "\t1"},
                      TextRow{"a surrogate pair", kDie, "\U0001F3B2"},
                      TextRow{"a digit and a surrogate pair", u"1" + kDie, "1"},
                      TextRow{"a surrogate pair and a digit", kDie + u"7", "\U0001F3B2"},
                      TextRow{"a lone first half", std::u16string{u'1', kHigh}, "1"},
                      TextRow{"a lone second half", std::u16string{kLow, u'2'}, "2"},
                      TextRow{"halves in the wrong order", std::u16string{kLow, kHigh}, ""},
                      TextRow{"a second line", u"3\n4", "3"},
                      TextRow{"a line break first", u"\r\n5", ""},
                      TextRow{"a line separator", u"ő\u2028x", "ő"},
                      TextRow{"a control character", u"a\u0001b", "ab"},
                      TextRow{"DEL", u"\u007F9", "9"}),
    layertest::NamedByDescription());

using BoxWithoutLimit = layertest::RecordingTest;

TEST_F(BoxWithoutLimit, KeepsEveryCharacterOfTheFirstLine) {
    TestForm form(Mutated({{R"(, "MaxLength": 2)", ""}}));
    EXPECT_EQ(form.Edit1->Text(), "123");
    EXPECT_EQ(Handle<recording::Edit>(*form.Edit1).State().MaxLength, 0);
    Handle<recording::Edit>(*form.Edit1).Report(u"12345" + kDie + u"\n6");
    EXPECT_EQ(form.Edit1->Text(), "12345\U0001F3B2");
}

} // namespace
