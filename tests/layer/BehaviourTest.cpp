// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The table of the window's behaviours on the recording toolkit: each row played on a TForm1 of
// its own, the toolkit's part as a toolkit plays it (a click or Enter or Space on a button is
// reported as a press, Tab with the focused control, a box's new text whole, a key in the open
// error box closes it, a form disabled beneath the box reports nothing), what follows read from
// the layer's components and the peers; Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in a box asked of the
// layer, as a box without an undo history of its own asks. A row whose toolkit is pending is
// named in the test's output.

#include "tests/behaviour/Behaviour.h"

#include "Fixtures.h"
#include "app/Unit1.h"
#include "platform/widgets/TextRules.h"

#include <gmock/gmock.h>
#include <map>

namespace {

using behaviour::Row;
using recording::Handle;
using recording::Utf16;

std::string Utf8(const std::u16string& text) {
    return platform::Utf8FromUtf16(text);
}

class Replay {
public:
    explicit Replay(TForm1& form)
        : form_(form), toolkit_(recording::Toolkit()), peer_(Handle<recording::Form>(form)) {}

    void Prepare(const Row& row) {
        for (const auto& [box, text] : row.boxes) {
            Handle<recording::Edit>(Component(box)).Report(text);
        }
        if (!row.focus.empty()) {
            toolkit_.Find<recording::Control>(row.focus).TakeFocus();
        }
    }

    void Play(const behaviour::Step& step) {
        if (step.verb == "key") {
            Key(step.target);
        } else if (toolkit_.ErrorOpen() || !peer_.Enabled()) {
            // The form beneath the error box takes no click and no text.
        } else if (step.verb == "click") {
            toolkit_.Find<recording::Control>(step.target).TakeFocus();
            if (step.target.starts_with("Button")) {
                toolkit_.Find<recording::Button>(step.target).Press();
            }
        } else {
            auto& box = toolkit_.Find<recording::Edit>(step.target);
            box.TakeFocus();
            if (step.verb == "type") {
                for (const char16_t c : Row::Text(step)) {
                    box.Report(box.Text() + c);
                }
            } else {
                box.Report(box.Text() + Row::Text(step));
            }
        }
    }

    // Where what follows differs from the row.
    std::vector<std::string> Mismatches(const Row& row, const std::string& resultBefore) {
        std::vector<std::string> mismatches;
        const auto expect = [&mismatches](const std::string& what, const std::u16string& expected,
                                          const std::u16string& seen) {
            if (seen != expected) {
                mismatches.push_back(what + ": " + Utf8(seen) + ", not " + Utf8(expected));
            }
        };
        const bool open = toolkit_.ErrorOpen();
        if (const auto focus = row.Then("focus")) {
            expect("the focus", *focus, open ? u"OK" : Utf16(peer_.Focused()));
        }
        for (const char* box : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
            if (const auto text = row.Then(box)) {
                expect(box, *text, Handle<recording::Edit>(Component(box)).Text());
                expect(std::string(box) + " in the layer", *text, Utf16(Component(box).Text()));
            }
        }
        if (const auto result = row.Then("result")) {
            const std::u16string seen = Utf16(form_.Label5->Caption());
            if (!behaviour::ResultHolds(*result, seen, Utf16(resultBefore))) {
                mismatches.push_back("the result: " + form_.Label5->Caption() + ", not " +
                                     Utf8(*result) + " (before: " + resultBefore + ")");
            }
        }
        if (const auto sentence = row.Then("sentence")) {
            toolkit_.Find<recording::Timer>("Timer1").Tick();
            expect("the sentence", *sentence, Utf16(form_.Label4->Caption()));
        }
        if (const auto error = row.Then("error")) {
            expect("the error box", *error,
                   open ? Utf16(toolkit_.Errors().back().text) : u"(none open)");
        } else if (open) {
            mismatches.push_back("an error box is open: " + toolkit_.Errors().back().text);
        }
        const auto calls = toolkit_.Calls();
        const auto quit = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.starts_with("Quit(");
        });
        if (const auto exit = row.Then("exit")) {
            expect("the exit", u"Quit(" + *exit + u")",
                   quit != calls.end() ? Utf16(*quit) : u"(no Quit)");
        } else if (quit != calls.end()) {
            mismatches.push_back("the program ended: " + *quit);
        }
        return mismatches;
    }

private:
    platform::TEdit& Component(const std::string& name) const {
        for (platform::TEdit* box : {form_.Edit1, form_.Edit2, form_.Edit3, form_.Edit4}) {
            if (box->Name() == name) {
                return *box;
            }
        }
        throw std::logic_error("no box " + name);
    }

    void Key(const std::string& key) {
        if (toolkit_.ErrorOpen()) {
            // The box's own keys: Enter and Space press its OK, Escape closes it.
            if (key == "Return" || key == "space" || key == "Escape") {
                toolkit_.CloseError();
            }
            return;
        }
        const std::string focused = peer_.Focused();
        if (key == "Tab" || key == "shift+Tab") {
            peer_.Tab(key == "shift+Tab");
        } else if ((key == "Return" || key == "space") && focused.starts_with("Button")) {
            toolkit_.Find<recording::Button>(focused).Press();
        } else if (const auto arrow = kArrows.find(key); arrow != kArrows.end()) {
            // Reported with the focused control; in a box the layer leaves it to the caret.
            peer_.Arrow(arrow->second);
        } else if (const auto undo = kUndoKeys.find(key);
                   undo != kUndoKeys.end() && focused.starts_with("Edit")) {
            toolkit_.Find<recording::Edit>(focused).Request(undo->second);
        }
        // Escape, and Enter in a box, report nothing.
    }

    inline static const std::map<std::string, platform::toolkit::TArrowKey> kArrows = {
        {"Left", platform::toolkit::TArrowKey::Left},
        {"Up", platform::toolkit::TArrowKey::Up},
        {"Right", platform::toolkit::TArrowKey::Right},
        {"Down", platform::toolkit::TArrowKey::Down}};

    inline static const std::map<std::string, platform::toolkit::TUndoRequest> kUndoKeys = {
        {"ctrl+z", platform::toolkit::TUndoRequest::Undo},
        {"ctrl+shift+z", platform::toolkit::TUndoRequest::Redo},
        {"ctrl+y", platform::toolkit::TUndoRequest::Redo}};

    TForm1& form_;
    recording::RecordingToolkit& toolkit_;
    recording::Form& peer_;
};

using Behaviours = layertest::RecordingTable<Row>;

TEST_P(Behaviours, RowHolds) {
    const Row& row = GetParam();
    Toolkit().SetLoop(recording::RecordingToolkit::Loop::Host);
    TForm1 form;
    form.Show();
    Replay replay(form);
    replay.Prepare(row);
    const std::string resultBefore = form.Label5->Caption();
    Toolkit().Clear();
    for (const behaviour::Step& step : row.steps) {
        replay.Play(step);
    }
    const std::vector<std::string> mismatches = replay.Mismatches(row, resultBefore);
    if (Toolkit().ErrorOpen()) {
        Toolkit().CloseError();
    }
    if (const std::string pending = row.Pending("layer"); !pending.empty()) {
        if (mismatches.empty()) {
            GTEST_SKIP() << "pending (" << pending << "), and holds already: " << row.name;
        }
        GTEST_SKIP() << "pending (" << pending << "): " << row.name << ": "
                     << ::testing::PrintToString(mismatches);
    }
    EXPECT_THAT(mismatches, ::testing::IsEmpty()) << row.name;
}

INSTANTIATE_TEST_SUITE_P(TForm1, Behaviours, ::testing::ValuesIn(behaviour::Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return layertest::RowName(info.param.name);
                         });

} // namespace
