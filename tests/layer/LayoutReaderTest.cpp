// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The reader of a form's stored layout, on one small valid layout and mutations of it: the
// faults it refuses, naming the component and the property, and the pairs of properties it
// settles the same whatever their order in the file.

#include "Fixtures.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/TextRules.h"

#include <gmock/gmock.h>

namespace {

using layertest::Edits;
using layertest::Mutated;
using layertest::TestForm;
using recording::Handle;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using ValidLayout = layertest::RecordingTest;

// Mutated with no edits yields the base layout itself, and TestForm reads it while being
// constructed. Expectations go through Handle to the recorded peer state where the value is meant
// for the toolkit, so both the reading and the handing over are covered. The tables below edit
// this same text, so a change to it must keep the fragments they search for.
TEST_F(ValidLayout, IsReadAndBound) {
    TestForm form(Mutated({}));
    const recording::FormState& state = Handle<recording::Form>(form).State();
    EXPECT_EQ(state.Name, "Form");
    EXPECT_EQ(state.Caption, "Próba");
    EXPECT_EQ(state.ClientWidth, 100);
    EXPECT_EQ(state.ClientHeight, 50);
    EXPECT_EQ(state.Font, (platform::TFont{"Noto Sans", 11, false}));
    EXPECT_EQ(Handle<recording::Button>(*form.Button1).State().Bounds,
              (platform::toolkit::TRect{4, 4, 75, 25}));
    EXPECT_EQ(Handle<recording::Button>(*form.Button1).Caption(), "Nyomj");
    // The layout stores Text "123" with MaxLength 2, so the third character is cut. The layer's
    // copy and the box's must both hold "12", the box's in UTF-16.
    EXPECT_EQ(form.Edit1->Text(), "12");
    EXPECT_EQ(Handle<recording::Edit>(*form.Edit1).Text(), u"12");
    EXPECT_EQ(Handle<recording::Label>(*form.Label1).Caption(), "L");

    // The handlers are bound to the events.
    Handle<recording::Button>(*form.Button1).Press();
    // The press starts at the recorded peer and reaches the form only if the reader tied the
    // stored name "Button1Click" to the button's OnClick.
    EXPECT_EQ(form.clicks, 1);
    // Tick fires the timer by hand, so the stored interval of 10 is never waited for.
    Handle<recording::Timer>(*form.Timer1).Tick();
    EXPECT_EQ(form.ticks, 1);
}

// What a row reads of the form: "text" (the box's text in the layer | in the box), "hint",
// "label font", "form colour", "button" (its width).
std::string Settled(TestForm& form, const std::string& what) {
    // Both copies are joined, as in "12|12", so a row fails if the layer and the box disagree,
    // even when one of them is right.
    if (what == "text") {
        return form.Edit1->Text() + "|" +
               platform::Utf8FromUtf16(Handle<recording::Edit>(*form.Edit1).Text());
    }
    // The hint is read from the peer's state, where it is empty unless hints are in force for the
    // control: "h" is stored throughout, yet ParentShowHint true yields "".
    if (what == "hint") {
        return Handle<recording::Edit>(*form.Edit1).State().Hint;
    }
    if (what == "label font") {
        // The font is optional: an empty one means that the peer was given none. That happens when
        // the label follows a form which has no font stored.
        const std::optional<platform::TFont>& font =
            Handle<recording::Label>(*form.Label1).State().Font;
        // A bold font of height 15 reads "Roboto Condensed 15 bold"; one that is not bold has no
        // suffix, as in "Noto Sans 11".
        return font ? font->Name + " " + std::to_string(font->Height) + (font->Bold ? " bold" : "")
                    : "the toolkit's";
    }
    if (what == "form colour") {
        // Anything other than clWindow reads as "clBtnFace" here, so this tells just those two
        // colours apart. A row for a third colour would need a further case.
        return Handle<recording::Form>(form).State().Color == platform::TColor::clWindow
                   ? "clWindow"
                   : "clBtnFace";
    }
    if (what == "button") {
        return std::to_string(Handle<recording::Button>(*form.Button1).State().Bounds.Width);
    }
    // A row with a misspelt key ends in this exception, which GoogleTest reports as a failure,
    // instead of comparing against a made-up value.
    throw std::logic_error("nothing to read as " + what);
}

struct SettledRow : layertest::Row {
    // Pairs of a fragment to find and the text put in its place. An empty second text removes the
    // fragment, and no pairs at all leave the layout as it is. A property is moved by two pairs,
    // one removing it and one inserting it before the Caption.
    Edits edits;
    // One of the keys that Settled knows; it selects what is read from the finished form.
    std::string what;
    std::string settled;
};

using SettledWhateverTheOrder = layertest::RecordingTable<SettledRow>;

TEST_P(SettledWhateverTheOrder, AsTheRowSays) {
    const SettledRow& row = GetParam();
    // The layout is read in full by the time the constructor returns, so Settled sees the outcome
    // and not a state halfway through the properties.
    TestForm form(Mutated(row.edits));
    EXPECT_EQ(Settled(form, row.what), row.settled);
}

// The stored Parent... value wins; without it, a stored Font or ShowHint is the control's own.
// The form's font reaches a control resolved to an installed family.
const std::string kShowHint = R"("ShowHint": true, "ParentShowHint": false)";
// The label stores Impact with Height -15 and fsBold. When its own font counts, it arrives as
// "Roboto Condensed 15 bold": the family replaced, the height without its sign. When the form's
// font counts, or the label stores none, it is "Noto Sans 11". The last row shows that 75.0 passes
// as the whole number 75, whereas 7.5 is refused in the faults table.
INSTANTIATE_TEST_SUITE_P(
    Layout, SettledWhateverTheOrder,
    ::testing::Values(
        SettledRow{"Text before MaxLength", {}, "text", "12|12"},
        SettledRow{"MaxLength before Text",
                   {{R"("Text": "123", "MaxLength": 2)", R"("MaxLength": 2, "Text": "123")"}},
                   "text",
                   "12|12"},
        SettledRow{"ShowHint alone", {{kShowHint, R"("ShowHint": true)"}}, "hint", "h"},
        SettledRow{"ParentShowHint false first",
                   {{kShowHint, R"("ParentShowHint": false, "ShowHint": true)"}},
                   "hint",
                   "h"},
        SettledRow{"ShowHint, then ParentShowHint true",
                   {{kShowHint, R"("ShowHint": true, "ParentShowHint": true)"}},
                   "hint",
                   ""},
        SettledRow{"ParentShowHint true, then ShowHint",
                   {{kShowHint, R"("ParentShowHint": true, "ShowHint": true)"}},
                   "hint",
                   ""},
        SettledRow{"ShowHint false", {{kShowHint, R"("ShowHint": false)"}}, "hint", ""},
        SettledRow{"neither ShowHint nor ParentShowHint", {{", " + kShowHint, ""}}, "hint", ""},
        SettledRow{"Font, then ParentFont true",
                   {{R"("ParentFont": false)", R"("ParentFont": true)"}},
                   "label font",
                   "Noto Sans 11"},
        SettledRow{"ParentFont true, then Font",
                   {{R"(, "ParentFont": false)", ""},
                    {R"("Caption": "L")", R"("ParentFont": true, "Caption": "L")"}},
                   "label font",
                   "Noto Sans 11"},
        SettledRow{"ParentFont false first",
                   {{R"(, "ParentFont": false)", ""},
                    {R"("Caption": "L")", R"("ParentFont": false, "Caption": "L")"}},
                   "label font",
                   "Roboto Condensed 15 bold"},
        SettledRow{"Font alone",
                   {{R"(, "ParentFont": false)", ""}},
                   "label font",
                   "Roboto Condensed 15 bold"},
        SettledRow{
            "ParentFont false without a Font",
            {{R"(, "Font": {"Name": "Impact", "Height": -15, "Style": ["fsBold"], "Charset": "EASTEUROPE_CHARSET", "Color": "clWindowText"})",
              ""}},
            "label font",
            "Noto Sans 11"},
        SettledRow{"ParentFont true, the form without a font",
                   {{R"("ParentFont": false)", R"("ParentFont": true)"},
                    {layertest::kFormFont, R"("PixelsPerInch": 96)"}},
                   "label font",
                   "the toolkit's"},
        SettledRow{"form in clWindow",
                   {{R"("Color": "clBtnFace")", R"("Color": "clWindow")"}},
                   "form colour",
                   "clWindow"},
        SettledRow{"whole number written as a fraction",
                   {{R"("Width": 75)", R"("Width": 75.0)"}},
                   "button",
                   "75"}),
    layertest::NamedByDescription());

struct FaultRow : layertest::Row {
    // Edits that must make the layout unreadable; each row holds one fault, so the message can be
    // tied to it.
    Edits edits;
    // What the error names.
    std::vector<std::string> named;
};

using FaultsAreNamed = layertest::RecordingTable<FaultRow>;

TEST_P(FaultsAreNamed, ComponentAndProperty) {
    const FaultRow& row = GetParam();
    // The message is examined, so the exception is caught by hand. FAIL records a failure and
    // returns from the test; it throws nothing the handler below could take for the expected
    // error. An exception of another type passes this handler and fails the test too.
    try {
        TestForm form(Mutated(row.edits));
        FAIL() << "the layout was read";
    } catch (const platform::Exception& error) {
        const std::string& message = error.Message();
        EXPECT_THAT(message, StartsWith("Layout test.json: "));
        // Each name is looked for on its own, anywhere in the message, so the wording and the
        // order may change as long as the names stay. "Button1.Width" is one string and therefore
        // also fixes the form in which component and property are joined.
        for (const std::string& name : row.named) {
            EXPECT_THAT(message, HasSubstr(name));
        }
    }
}

// Components are counted from 1: Timer1 is component 3, Label1 is 4, and a second Label1 inserted
// after it is 5. The edits of Left carry Top along because "Left": 4 alone is also the start of
// Label1's "Left": 40. The limits are those of a 32-bit int: 2147483648 and -2147483649 each lie
// one step outside, and 1e20 must meet the same range error although it is written with an
// exponent.
INSTANTIATE_TEST_SUITE_P(
    Layout, FaultsAreNamed,
    ::testing::Values(
        FaultRow{"not JSON", {{R"("components")", "components"}}, {"not JSON", "offset"}},
        FaultRow{"a list, not an object", {{"*", "[1, 2]"}}, {"the layout", "expected an object"}},
        FaultRow{"no name", {{R"("name": "Form",)", ""}}, {"the layout", "name"}},
        FaultRow{"unknown form property",
                 {{R"("Caption": "Próba")", R"("WindowState": "Próba")"}},
                 {"Form.WindowState"}},
        FaultRow{"unknown class",
                 {{R"("class": "TLabel")", R"("class": "TMemo")"}},
                 {"Label1", "TMemo"}},
        FaultRow{"class not a text",
                 {{R"("class": "TTimer")", R"("class": 5)"}},
                 {"component 3", "Timer1", "class", "text"}},
        FaultRow{
            "component without a name", {{R"("name": "Label1", )", ""}}, {"component 4", "name"}},
        FaultRow{"unknown component", {{R"("name": "Timer1")", R"("name": "Timer2")"}}, {"Timer2"}},
        FaultRow{
            "missing component",
            {{R"(    {"name": "Timer1", "class": "TTimer", "properties": {"Interval": 10, "OnTimer": "Timer1Timer"}},
)",
              ""}},
            {"Timer1", "missing"}},
        FaultRow{"component stored twice",
                 {{R"("Left": 40, "Top": 30, "Caption": "L")", R"("Left": 40, "Top": 30}},
    {"name": "Label1", "class": "TLabel", "properties": {"Caption": "L")"}},
                 {"component 5", "Label1", "twice"}},
        FaultRow{"class unfit for the field",
                 {{R"("name": "Button1", "class": "TButton")",
                   R"("name": "Button1", "class": "TLabel")"}},
                 {"Button1", "TLabel"}},
        FaultRow{"unknown entry of a component",
                 {{R"("class": "TTimer")", R"("class": "TTimer", "parent": "Form")"}},
                 {"component 3", "parent"}},
        FaultRow{"unknown property",
                 {{R"("Caption": "Nyomj")", R"("Colour": "Nyomj")"}},
                 {"Button1.Colour"}},
        FaultRow{"unknown handler",
                 {{"Button1Click", "Button3Click"}},
                 {"Button1.OnClick", "Button3Click"}},
        FaultRow{"unknown event", {{R"("OnClick": )", R"("OnTimer": )"}}, {"Button1.OnTimer"}},
        FaultRow{"value of the wrong kind",
                 {{R"("Left": 4, "Top": 4)", R"("Left": "four", "Top": 4)"}},
                 {"Button1.Left", "whole number", "four"}},
        FaultRow{"number beyond int",
                 {{R"("Left": 4, "Top": 4)", R"("Left": 1e20, "Top": 4)"}},
                 {"Button1.Left", "range"}},
        FaultRow{"integer beyond int",
                 {{R"("Width": 75)", R"("Width": 2147483648)"}},
                 {"Button1.Width", "range"}},
        FaultRow{"integer below int",
                 {{R"("Width": 75)", R"("Width": -2147483649)"}},
                 {"Button1.Width", "range"}},
        FaultRow{
            "fraction", {{R"("Width": 75)", R"("Width": 7.5)"}}, {"Button1.Width", "whole number"}},
        FaultRow{
            "negative length", {{R"("MaxLength": 2)", R"("MaxLength": -1)"}}, {"Edit1.MaxLength"}},
        FaultRow{"negative interval",
                 {{R"("Interval": 10)", R"("Interval": -10)"}},
                 {"Timer1.Interval", "-10"}},
        FaultRow{"font style other than bold",
                 {{R"(["fsBold"])", R"(["fsItalic"])"}},
                 {"Label1.Font", "fsItalic"}},
        FaultRow{"character set other than the two",
                 {{"EASTEUROPE_CHARSET", "ANSI_CHARSET"}},
                 {"Label1.Font", "ANSI_CHARSET"}},
        FaultRow{"text colour other than clWindowText",
                 {{R"("Color": "clWindowText")", R"("Color": "clWindow")"}},
                 {"Label1.Font", "Color"}},
        FaultRow{"font without a height", {{R"("Height": -15, )", ""}}, {"Label1.Font", "Height"}},
        FaultRow{
            "font height 0", {{R"("Height": -15)", R"("Height": 0)"}}, {"Label1.Font", "Height"}},
        FaultRow{"unknown colour",
                 {{R"("Color": "clBtnFace")", R"("Color": "clBtnText")"}},
                 {"Form.Color", "clBtnText"}},
        FaultRow{"sizeable border",
                 {{R"("ClientHeight": 50)", R"("ClientHeight": 50, "BorderStyle": "bsSizeable")"}},
                 {"Form.BorderStyle", "bsSizeable"}},
        FaultRow{
            "border icon",
            {{R"("ClientHeight": 50)", R"("ClientHeight": 50, "BorderIcons": ["biSystemMenu"])"}},
            {"Form.BorderIcons", "biSystemMenu"}},
        FaultRow{"AutoSize",
                 {{R"("Caption": "L")", R"("Caption": "L", "AutoSize": false)"}},
                 {"Label1.AutoSize"}}),
    layertest::NamedByDescription());

// A layout that is refused leaves nothing behind: no peer is handed a state, and every one made
// for it is destroyed.
TEST_F(ValidLayout, RefusedLayoutLeavesNoPeer) {
    // The fault sits in Button1's OnClick, so peers already exist when it is met. An exception
    // leaving a constructor skips that class's own destructor and runs those of its finished bases
    // and members, so cleaning up must not depend on the former.
    EXPECT_THROW(TestForm(Mutated({{"Button1Click", "Button3Click"}})), platform::Exception);
    // Taken after the throw, so the recording already includes whatever the unwinding destroyed.
    const std::vector<std::string> calls = Toolkit().Calls();
    // Counts a call by its ending, whichever component made it: "Form.Create" and "Button1.Create"
    // both count for "Create". The dot keeps out names that merely end in the same word.
    const auto count = [&calls](const std::string& call) {
        return std::count_if(calls.begin(), calls.end(), [&call](const std::string& made) {
            return made.ends_with("." + call);
        });
    };
    // Reading stops at the first fault, before the components after Button1 get a peer. The fixed
    // number also keeps the next check from passing as 0 equals 0.
    EXPECT_EQ(count("Create"), 2) << ::testing::PrintToString(calls); // the form and Button1
    EXPECT_EQ(count("Destroy"), count("Create")) << ::testing::PrintToString(calls);
    // The form's peer existed before Button1 was read, so handing over each state as soon as its
    // component is read would show up here. States may go out only once the whole layout is
    // accepted.
    EXPECT_EQ(count("Apply"), 0) << ::testing::PrintToString(calls);
}

} // namespace
