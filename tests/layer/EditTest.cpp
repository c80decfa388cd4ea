// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// TEdit: what a box reports (UTF-16, as the box holds it) or the program sets is held to the
// layer's rules (whole characters within MaxLength, as a person sees them: extended grapheme
// clusters; the first line; no control characters), and the box is given the kept text back
// only when it differs from what the box holds. Its undo history holds what it kept.

#include "Fixtures.h"
#include "platform/widgets/TextRules.h"

#include <gmock/gmock.h>

namespace {

using layertest::Mutated;
using layertest::TestForm;
using platform::toolkit::TUndoRequest;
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

// What a person sees as one character, pasted whole (the box's text replaced, as a paste over
// all of it does): one that does not fit the two UTF-16 units is left out whole. The clusters
// are Unicode 15.0's, which has no rule for Indic conjuncts yet: क्ष is क् and ष.
INSTANTIATE_TEST_SUITE_P(
    WholeClusters, BoxText,
    ::testing::Values(
        TextRow{"a flag", u"\U0001F1ED\U0001F1FA", ""},
        TextRow{"a digit and a flag", u"1\U0001F1ED\U0001F1FA", "1"},
        TextRow{"a lone regional indicator", u"\U0001F1ED", "\U0001F1ED"},
        TextRow{"a flag and a regional indicator", u"\U0001F1ED\U0001F1FA\U0001F1F8", ""},
        TextRow{"an emoji and its skin tone", u"\U0001F44D\U0001F3FD", ""},
        TextRow{"a keycap", u"7\uFE0F\u20E3", ""}, // not 1: the box holds 12, see BoxChange
        TextRow{"a digit and its emoji style", u"1\uFE0F7", "1\uFE0F"},
        TextRow{"an accent of its own after a letter", u"9e\u0301", "9"},
        TextRow{"a letter with an accent of its own", u"e\u0301", "e\u0301"},
        TextRow{"a conjunct", u"\u0915\u094D\u0937", "\u0915\u094D"},
        TextRow{"a family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", ""},
        TextRow{"a joiner after a digit", u"1\u200D", "1\u200D"},
        TextRow{"a die, a joiner and a digit", u"\U0001F3B2\u200D7", ""}, // 🎲‍ takes three
        TextRow{"a Hangul syllable of jamo", u"\u1100\u1161\u11A8", ""},
        TextRow{"a Hangul syllable and its final", u"\uAC00\u11A8", "\uAC00\u11A8"},
        TextRow{"an accent first", u"\u03017", "\u03017"},
        TextRow{"CRLF in a cluster's place", u"1\r\n\u0301", "1"},
        TextRow{"a control character before an accent", u"1\u0001\u0301", "1\u0301"}),
    layertest::NamedByDescription());

// A change as the box reports it: its text and caret after an insertion (typed, pasted,
// committed) into what it held. The box keeps what it held and, of the insertion, the whole
// clusters that fit in front; one that finds it full takes nothing.
struct ChangeRow : layertest::Row {
    std::u16string before; // what the box held, MaxLength 2
    std::u16string reported;
    std::size_t caret;
    std::string kept;
};

using BoxChange = layertest::RecordingTable<ChangeRow>;

TEST_P(BoxChange, InsertionIsHeldToTheRules) {
    const ChangeRow& row = GetParam();
    TestForm form(Mutated({}));
    auto& box = Handle<recording::Edit>(*form.Edit1);
    box.Report(row.before);
    ASSERT_EQ(box.Text(), row.before);
    box.Report(row.reported, row.caret);
    EXPECT_EQ(form.Edit1->Text(), row.kept);
    EXPECT_EQ(box.Text(), recording::Utf16(row.kept));
}

const std::u16string kFlag = u"\U0001F1ED\U0001F1FA"; // 🇭🇺: four UTF-16 units
INSTANTIATE_TEST_SUITE_P(
    MaxLength2, BoxChange,
    ::testing::Values(
        ChangeRow{"a flag after a digit", u"1", u"1" + kFlag, 5, "1"},
        ChangeRow{"a flag before a digit", u"1", kFlag + u"1", 4, "1"},
        ChangeRow{"two digits before one", u"1", u"231", 2, "21"},
        ChangeRow{"a digit before two", u"12", u"312", 1, "12"},
        ChangeRow{"a digit between two", u"12", u"132", 2, "12"},
        ChangeRow{"the same digit before it", u"1", u"121", 2, "11"},
        ChangeRow{"an accent after a letter", u"e", u"e\u0301", 2, "e\u0301"},
        ChangeRow{"an accent into a full box", u"9e", u"9e\u0301", 3, "9e"},
        ChangeRow{"a letter before an accent", u"\u0301", u"e\u0301", 1, "e\u0301"},
        ChangeRow{"a keycap after a digit in its emoji style", u"1\uFE0F", u"1\uFE0F\u20E3", 3,
                  "1\uFE0F"},
        ChangeRow{"a regional indicator after one", u"\U0001F1ED", kFlag, 4, "\U0001F1ED"},
        ChangeRow{"a skin tone after an emoji", u"\U0001F44D", u"\U0001F44D\U0001F3FD", 4,
                  "\U0001F44D"},
        ChangeRow{"a flag over the whole text", u"12", kFlag, 4, ""},
        ChangeRow{"a flag over one digit", u"12", kFlag + u"2", 4, "2"},
        ChangeRow{"two lines before a digit", u"1", u"5\n61", 3, "51"},
        ChangeRow{"a control character between two", u"1", u"1\u00012", 3, "12"},
        ChangeRow{"a lone half before a digit", u"1", std::u16string{kHigh, u'1'}, 1, "1"},
        ChangeRow{"a caret inside the pair", u"", kDie, 1, "\U0001F3B2"},
        ChangeRow{"a caret past the text", u"1", u"12", 7, "12"},
        ChangeRow{"a deletion", u"12", u"2", 0, "2"},
        // A change that can be read two ways (the 1 kept and a keycap added, or 12 replaced
        // by 1️⃣) is read as the one that changes less: the 1 stays.
        ChangeRow{"a keycap over what starts the same", u"12", u"1\uFE0F\u20E3", 3, "1"}),
    layertest::NamedByDescription());

using BoxWithoutLimit = layertest::RecordingTest;

TEST_F(BoxWithoutLimit, KeepsEveryCharacterOfTheFirstLine) {
    TestForm form(Mutated({{R"(, "MaxLength": 2)", ""}}));
    EXPECT_EQ(form.Edit1->Text(), "123");
    EXPECT_EQ(Handle<recording::Edit>(*form.Edit1).State().MaxLength, 0);
    Handle<recording::Edit>(*form.Edit1).Report(u"12345" + kDie + u"\n6");
    EXPECT_EQ(form.Edit1->Text(), "12345\U0001F3B2");
}

// The undo history of Edit1 (MaxLength 2), as a box without one of its own asks for it (Win32's):
// each row's steps from a text the program set, then the box's text and what it can undo and
// redo.
struct HistoryStep {
    enum Kind { Set, Report, Focus, Undo, Redo } kind;
    std::u16string text = {};
    std::size_t caret = std::u16string::npos; // where the box's caret is after a report
};

struct HistoryRow : layertest::Row {
    std::vector<HistoryStep> steps;
    std::string text;
    bool canUndo;
    bool canRedo;
};

using BoxHistory = layertest::RecordingTable<HistoryRow>;

TEST_P(BoxHistory, UndoAndRedoGoBetweenKeptTexts) {
    const HistoryRow& row = GetParam();
    TestForm form(Mutated({}));
    auto& box = Handle<recording::Edit>(*form.Edit1);
    for (const HistoryStep& step : row.steps) {
        switch (step.kind) {
        case HistoryStep::Set:
            form.Edit1->SetText(platform::Utf8FromUtf16(step.text));
            break;
        case HistoryStep::Report:
            box.Report(step.text, step.caret);
            break;
        case HistoryStep::Focus:
            box.TakeFocus();
            break;
        case HistoryStep::Undo:
            box.Request(TUndoRequest::Undo);
            break;
        case HistoryStep::Redo:
            box.Request(TUndoRequest::Redo);
            break;
        }
    }
    EXPECT_EQ(form.Edit1->Text(), row.text);
    EXPECT_EQ(box.Text(), recording::Utf16(row.text));
    EXPECT_EQ(box.Request(TUndoRequest::CanUndo), row.canUndo);
    EXPECT_EQ(form.Edit1->CanUndo(), row.canUndo);
    EXPECT_EQ(box.Request(TUndoRequest::CanRedo), row.canRedo);
    EXPECT_EQ(form.Edit1->CanRedo(), row.canRedo);
}

HistoryStep Set(std::u16string text) {
    return {HistoryStep::Set, std::move(text)};
}
HistoryStep Report(std::u16string text, std::size_t caret = std::u16string::npos) {
    return {HistoryStep::Report, std::move(text), caret};
}
const HistoryStep kFocus{HistoryStep::Focus};
const HistoryStep kUndo{HistoryStep::Undo};
const HistoryStep kRedo{HistoryStep::Redo};

INSTANTIATE_TEST_SUITE_P(
    MaxLength2, BoxHistory,
    ::testing::Values(HistoryRow{"nothing done", {Set(u"1")}, "1", false, false},
                      HistoryRow{"nothing to undo", {Set(u"1"), kUndo, kRedo}, "1", false, false},
                      HistoryRow{
                          "typing undone", {Set(u"1"), Report(u"12"), kUndo}, "1", false, true},
                      HistoryRow{"typing undone and redone",
                                 {Set(u"1"), Report(u"12"), kUndo, kRedo},
                                 "12",
                                 true,
                                 false},
                      HistoryRow{"a run of typing is one step",
                                 {Set(u""), Report(u"1"), Report(u"12"), kUndo},
                                 "",
                                 false,
                                 true},
                      HistoryRow{"typing elsewhere is a step of its own",
                                 {Set(u""), Report(u"1"), Report(u"21", 1), kUndo},
                                 "1",
                                 true,
                                 true},
                      HistoryRow{"typing after the box took the focus again is a step of its own",
                                 {Set(u""), Report(u"1"), kFocus, Report(u"12"), kUndo},
                                 "1",
                                 true,
                                 true},
                      HistoryRow{"steps redone in their order",
                                 {Set(u""), Report(u"1"), Report(u"21", 1), kUndo, kUndo, kRedo},
                                 "1",
                                 true,
                                 true},
                      HistoryRow{"Backspace held down is one step",
                                 {Set(u"12"), Report(u"1"), Report(u""), kUndo},
                                 "12",
                                 false,
                                 true},
                      HistoryRow{"Delete held down is one step",
                                 {Set(u"12"), Report(u"2", 0), Report(u"", 0), kUndo},
                                 "12",
                                 false,
                                 true},
                      HistoryRow{"typing after a deletion is a step of its own",
                                 {Set(u"12"), Report(u"1"), Report(u"13"), kUndo},
                                 "1",
                                 true,
                                 true},
                      HistoryRow{"a paste held to the rules undone",
                                 {Set(u"1"), Report(u"1234"), kUndo},
                                 "1",
                                 false,
                                 true},
                      HistoryRow{"a paste redone as the box kept it",
                                 {Set(u"1"), Report(u"1234"), kUndo, kRedo},
                                 "12",
                                 true,
                                 false},
                      HistoryRow{"a die redone whole within the limit",
                                 {Set(u""), Report(kDie + u"7"), kUndo, kRedo},
                                 "\U0001F3B2",
                                 true,
                                 false},
                      HistoryRow{"a second line is never redone",
                                 {Set(u""), Report(u"5\n6"), kUndo, kRedo},
                                 "5",
                                 true,
                                 false},
                      HistoryRow{"a refused character leaves no step",
                                 {Set(u"1"), Report(u"12"), Report(u"123"), kUndo},
                                 "1",
                                 false,
                                 true},
                      HistoryRow{"a change after an undo leaves nothing to redo",
                                 {Set(u"1"), Report(u"12"), kUndo, Report(u"13"), kRedo},
                                 "13",
                                 true,
                                 false},
                      HistoryRow{"the program's text starts the history afresh",
                                 {Set(u"1"), Report(u"12"), kUndo, Set(u"5"), kUndo, kRedo},
                                 "5",
                                 false,
                                 false}),
    layertest::NamedByDescription());

using BoxUndo = layertest::RecordingTest;

// An undo is shown once, as the text the box is to hold, and what the box then reports is no
// step of its own: a redo follows it. With nothing to undo nothing is shown.
TEST_F(BoxUndo, ShowsTheKeptTextOnce) {
    TestForm form(Mutated({}));
    auto& box = Handle<recording::Edit>(*form.Edit1);
    form.Edit1->SetText("1");
    box.Report(u"12");
    Toolkit().Clear();
    EXPECT_TRUE(box.Request(TUndoRequest::Undo));
    EXPECT_THAT(Toolkit().Calls(), ElementsAre("Edit1.SetText(1)"));
    Toolkit().Clear();
    EXPECT_FALSE(box.Request(TUndoRequest::Undo));
    EXPECT_THAT(Toolkit().Calls(), IsEmpty());
    EXPECT_TRUE(box.Request(TUndoRequest::Redo));
    EXPECT_EQ(form.Edit1->Text(), "12");
}

// The history keeps its last EditHistory::kMaxSteps steps: the older ones are forgotten.
TEST_F(BoxUndo, HistoryKeepsItsLastSteps) {
    TestForm form(Mutated({}));
    auto& box = Handle<recording::Edit>(*form.Edit1);
    form.Edit1->SetText("0");
    const std::size_t changes = platform::EditHistory::kMaxSteps + 20;
    for (std::size_t i = 1; i <= changes; ++i) {
        box.Report(recording::Utf16(std::to_string(i % 10)), 0); // each replaces the last
    }
    std::size_t undone = 0;
    while (form.Edit1->Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, platform::EditHistory::kMaxSteps);
    EXPECT_EQ(form.Edit1->Text(), std::to_string((changes - undone) % 10));
}

} // namespace
