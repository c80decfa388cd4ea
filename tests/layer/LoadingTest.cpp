// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The dice roller's window as the layer hands it to a toolkit: every peer created in the stored
// order, then given its settled state once and its text after it, the form last, the focus on
// the first tab stop; nothing pushed again property by property.

#include "Fixtures.h"
#include "app/Unit1.h"

#include <gmock/gmock.h>

namespace {

using platform::TFont;
using platform::toolkit::ControlState;
using platform::toolkit::TRect;
using recording::Handle;
using ::testing::ElementsAreArray;

using Loading = layertest::RecordingTest;

// Building the form is the whole act under test: the constructor loads the layout, and the
// recorded calls are compared afterwards. The match is exact in order and number, so one extra
// push of a caption or a state fails it as surely as a missing one.
TEST_F(Loading, EveryPeerIsHandedItsStateOnceThenItsText) {
    TForm1 form;
    std::vector<std::string> calls;
    for (const std::string& call : Toolkit().Calls()) {
        // The timer's calls are left out here and checked in the next test. The prefix also
        // catches its Create, which was recorded before the timer had a name, because Calls()
        // shows each call under the name its peer has now.
        if (!call.starts_with("Timer1.")) {
            calls.push_back(call);
        }
    }
    // Label4's caption is 13 spaces, counted here because they could not be counted by eye in the
    // list below.
    const std::string blanks(13, ' ');
    EXPECT_THAT(calls, ElementsAreArray<std::string>({
                           "Form1.Create",
                           "Label1.Create",
                           "Label2.Create",
                           "Label3.Create",
                           "Label4.Create",
                           "Label5.Create",
                           "Label6.Create",
                           "Edit1.Create",
                           "Edit2.Create",
                           "Edit3.Create",
                           "Button1.Create",
                           "Edit4.Create",
                           "Button2.Create",
                           "Label1.Apply",
                           "Label1.SetCaption(D)",
                           "Label2.Apply",
                           "Label2.SetCaption(+   )",
                           "Label3.Apply",
                           "Label3.SetCaption(+   )",
                           "Label4.Apply",
                           "Label4.SetCaption(" + blanks + ")",
                           "Label5.Apply",
                           "Label5.SetCaption(még nincs)",
                           "Label6.Apply",
                           "Label6.SetCaption(Eredmény:)",
                           "Edit1.Apply",
                           "Edit1.SetText(1)",
                           "Edit2.Apply",
                           "Edit2.SetText(6)",
                           "Edit3.Apply",
                           "Edit3.SetText(0)",
                           "Button1.Apply",
                           "Button1.SetCaption(Dobj!)",
                           "Edit4.Apply",
                           "Edit4.SetText(0)",
                           "Button2.Apply",
                           "Button2.SetCaption(Kilép)",
                           "Form1.Apply",
                           "Button1.SetFocus",
                       }));
    // Focus is read from the recording form itself. Button1 gets it although three edit boxes are
    // created before it, because the edit boxes are handed over as no tab stops.
    EXPECT_EQ(Handle<recording::Form>(form).Focused(), "Button1");
}

// CallsOf drops the peer's name but keeps the order, so a Start ahead of SetName would fail, as
// would a second Start.
TEST_F(Loading, TheTimerStartsOnceItsLayoutIsRead) {
    TForm1 form;
    EXPECT_THAT(Toolkit().CallsOf("Timer1"),
                ElementsAreArray<std::string>({"Create", "SetName(Timer1)", "Start(100)"}));
}

// State() throws unless exactly one state was applied, so this also proves that the form's state
// is not pushed twice.
TEST_F(Loading, TheFormIsHandedItsState) {
    TForm1 form;
    platform::toolkit::FormState expected;
    expected.Name = "Form1";
    expected.Caption = "Kockadobás";
    expected.Left = 192;
    expected.Top = 107;
    expected.ClientWidth = 631;
    expected.ClientHeight = 139;
    expected.Color = platform::TColor::clBtnFace;
    expected.Font = TFont{"Noto Sans", 11, false}; // MS Sans Serif is not installed
    expected.FixedSize = true;
    expected.CaptionButtons = false;
    EXPECT_EQ(Handle<recording::Form>(form).State(), expected);
}

using ControlsOfTheWindow = layertest::RecordingTable<ControlState>;

// Runs once for each control in the table below, with a new form each time. Find throws when no
// live control has the expected name.
TEST_P(ControlsOfTheWindow, AreHandedTheirSettledStateOnce) {
    const ControlState& expected = GetParam();
    TForm1 form;
    const auto& control = Toolkit().Find<recording::Control>(expected.Name);
    // This must be an assertion that stops the test: front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(control.Applied().size(), 1u);
    EXPECT_EQ(control.Applied().front(), expected);
}

// Impact is not installed: it resolves to Roboto Condensed. Every control hides its hint after
// 2500 ms; only Edit1 has one; only Label5 is live. Rows: the boxes with D and the pluses, the
// buttons, the result with its label, the sentence.
ControlState Label(const char* name, TRect bounds, int height, int row, int index,
                   bool live = false) {
    return {name,  bounds, TFont{"Roboto Condensed", height, true}, "", 2500, "", "", false, 0, row,
            index, live};
}

ControlState Edit(const char* name, int left, const char* hint, const char* accessibleName,
                  const char* letter, int index) {
    return {name,
            {left, 8, 25, 27},
            TFont{"Roboto Condensed", 15, true},
            hint,
            2500,
            accessibleName,
            letter,
            false,
            2,
            0,
            index,
            false};
}

ControlState Button(const char* name, int left, int index) {
    return {name,
            {left, 40, 75, 25},
            TFont{"Roboto Condensed", 19, false},
            "",
            2500,
            "",
            "",
            true,
            0,
            1,
            index,
            false};
}

INSTANTIATE_TEST_SUITE_P(
    TForm1, ControlsOfTheWindow,
    ::testing::Values(
        Label("Label1", {40, 8, 14, 29}, 24, 0, 1), Label("Label2", {90, 12, 20, 19}, 15, 0, 3),
        Label("Label3", {152, 12, 20, 19}, 15, 0, 5), Label("Label4", {8, 104, 52, 19}, 15, 3, 11),
        Label("Label5", {96, 72, 74, 19}, 15, 2, 10, true),
        Label("Label6", {8, 72, 74, 19}, 15, 2, 9), Edit("Edit1", 8, "2", "Dobások száma", "N", 0),
        Edit("Edit2", 56, "", "A kocka oldalainak száma", "M", 2),
        Edit("Edit3", 104, "", "Minden dobáshoz hozzáadott érték", "K", 4), Button("Button1", 8, 7),
        Edit("Edit4", 168, "", "A legvégén hozzáadott érték", "L", 6), Button("Button2", 88, 8)),
    [](const ::testing::TestParamInfo<ControlState>& info) { return info.param.Name; });

// The application object starts the toolkit with the hint pause and the title of the
// executable's name.
TEST_F(Loading, InitializeGivesTheHintPauseAndTheTitle) {
    // The recording toolkit gives a path ending in KockaDOBAS.Felvevo.exe. The expected title
    // drops everything from the first dot and keeps only the first letter as a capital.
    platform::Application->Initialize();
    EXPECT_THAT(Toolkit().Calls(), ElementsAreArray<std::string>({"Initialize(500, Kockadobas)"}));
}

} // namespace
