// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// TTimer: its state is Interval, Enabled and OnTimer; the toolkit's timer starts once the
// layout is read and then follows them. A tick runs the handler as every event's is run.

#include "Fixtures.h"
#include "app/Unit1.h"
#include "platform/runtime/SysUtils.h"

#include <gmock/gmock.h>

namespace {

using layertest::Edits;
using layertest::Mutated;
using layertest::TestForm;
using recording::Handle;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks a TTimer against the toolkit timer behind it by comparing recorded toolkit calls, without
// waiting for real time. The stored rows edit the valid layout, build a form from it and compare
// the calls made while it was read. The change rows start from a running timer, clear the record
// and compare what a property change adds. The last tests call Tick() on the recording timer by
// hand and look at the handler's count, the error boxes and the labels.
struct StoredRow : layertest::Row {
    Edits edits;
    std::vector<std::string> calls; // of Timer1 while the layout is read
};

using StoredTimer = layertest::RecordingTable<StoredRow>;

// The whole call list is compared in order, so a start made too early fails as well as a wrong
// one: with "Enabled" stored before an interval of 25, a Start(1000) ahead of Start(25) would be
// one call too many.
TEST_P(StoredTimer, StartsOrNotOnceTheLayoutIsRead) {
    const StoredRow& row = GetParam();
    TestForm form(Mutated(row.edits));
    EXPECT_THAT(Toolkit().CallsOf("Timer1"), ElementsAreArray(row.calls));
}

// Both properties form one text, so that a row can reorder them, drop one or put "Enabled" in
// front with a single edit. It has to match the layout character for character, or Mutated throws.
const std::string kTimer = R"("Interval": 10, "OnTimer": "Timer1Timer")";
// Three conditions must hold together for a start: enabled, an interval above 0 and a handler. The
// last three rows take away one each and expect Stop. Without a stored interval the timer starts
// with 1000.
INSTANTIATE_TEST_SUITE_P(
    Layout, StoredTimer,
    ::testing::Values(
        StoredRow{"as stored", {}, {"Create", "SetName(Timer1)", "Start(10)"}},
        StoredRow{"the default interval",
                  {{kTimer, R"("OnTimer": "Timer1Timer")"}},
                  {"Create", "SetName(Timer1)", "Start(1000)"}},
        StoredRow{"enabled, then the interval, then the handler",
                  {{kTimer, R"("Enabled": true, "Interval": 25, "OnTimer": "Timer1Timer")"}},
                  {"Create", "SetName(Timer1)", "Start(25)"}},
        StoredRow{"the handler first",
                  {{kTimer, R"("OnTimer": "Timer1Timer", "Interval": 25)"}},
                  {"Create", "SetName(Timer1)", "Start(25)"}},
        StoredRow{"disabled",
                  {{kTimer, R"("Enabled": false, "Interval": 10, "OnTimer": "Timer1Timer")"}},
                  {"Create", "SetName(Timer1)", "Stop"}},
        StoredRow{"interval 0",
                  {{R"("Interval": 10)", R"("Interval": 0)"}},
                  {"Create", "SetName(Timer1)", "Stop"}},
        StoredRow{
            "no handler", {{kTimer, R"("Interval": 10)"}}, {"Create", "SetName(Timer1)", "Stop"}}),
    layertest::NamedByDescription());

struct ChangeRow : layertest::Row {
    std::function<void(platform::TTimer&)> change;
    std::vector<std::string> calls; // of Timer1 after the change
    // When this is false, the interval of the row is a filler and is not compared.
    bool running;
    int interval; // the toolkit's, while running
};

using RunningTimer = layertest::RecordingTable<ChangeRow>;

TEST_P(RunningTimer, FollowsItsProperties) {
    const ChangeRow& row = GetParam();
    TestForm form(Mutated({}));
    // Drops the calls from building the form, Start(10) among them, so that the expected list
    // holds just what the change causes.
    Toolkit().Clear();
    row.change(*form.Timer1);
    EXPECT_THAT(Toolkit().CallsOf("Timer1"), ElementsAreArray(row.calls));
    const auto& timer = Handle<recording::Timer>(*form.Timer1);
    EXPECT_EQ(timer.Running(), row.running);
    if (row.running) {
        EXPECT_EQ(timer.Interval(), row.interval);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RunningTimer,
    ::testing::Values(
        ChangeRow{"disabled", [](platform::TTimer& t) { t.SetEnabled(false); }, {"Stop"}, false, 0},
        ChangeRow{"enabled again",
                  [](platform::TTimer& t) {
                      // The interval survives the pause: enabling again gives Start(10), not the
                      // default of 1000.
                      t.SetEnabled(false);
                      t.SetEnabled(true);
                  },
                  {"Stop", "Start(10)"},
                  true,
                  10},
        ChangeRow{"a new interval",
                  [](platform::TTimer& t) { t.SetInterval(250); },
                  {"Start(250)"},
                  true,
                  250},
        ChangeRow{"interval 0", [](platform::TTimer& t) { t.SetInterval(0); }, {"Stop"}, false, 0},
        ChangeRow{
            "no handler", [](platform::TTimer& t) { t.SetOnTimer(nullptr); }, {"Stop"}, false, 0},
        ChangeRow{"a negative interval refused",
                  [](platform::TTimer& t) {
                      // A refused value must leave no trace: the property still reads 10, no call
                      // reaches the toolkit, and its timer runs on at 10.
                      EXPECT_THROW(t.SetInterval(-1), platform::Exception);
                      EXPECT_EQ(t.Interval(), 10);
                  },
                  {},
                  true,
                  10}),
    layertest::NamedByDescription());

using TimerTick = layertest::RecordingTest;

TEST_F(TimerTick, RunsTheHandler) {
    TestForm form(Mutated({}));
    auto& timer = Handle<recording::Timer>(*form.Timer1);
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(form.ticks, 2);
}

// What leaves the handler is reported, and the timer goes on.
TEST_F(TimerTick, ThrowingHandlerIsReportedAndTheTimerGoesOn) {
    TestForm form(Mutated({}));
    // Timer1Timer counts before it calls onTick, so the tick that throws is counted too. With the
    // quiet tick below that makes 2.
    form.onTick = [] { throw platform::Exception("Elromlott"); };
    auto& timer = Handle<recording::Timer>(*form.Timer1);
    timer.Tick();
    EXPECT_THAT(Toolkit().Errors(),
                ElementsAre(recording::ErrorBox{"Form", "Kockadobas", "Elromlott."}));
    EXPECT_TRUE(timer.Running());
    form.onTick = nullptr;
    timer.Tick();
    EXPECT_EQ(form.ticks, 2);
    EXPECT_EQ(Toolkit().Errors().size(), 1u);
}

// The window's timer writes the sentence into Label4 when it changes, and leaves it alone while
// it stays the same.
TEST_F(TimerTick, AnUnchangedCaptionIsNotSetAgain) {
    TForm1 form;
    auto& timer = Handle<recording::Timer>(*form.Timer1);
    // Calls() covers all components, so after this the four ticks may cause nothing but the two
    // captions: the first tick writes the sentence for 1, the third the one for 3, and the second
    // and fourth write nothing.
    Toolkit().Clear();
    timer.Tick();
    timer.Tick();
    Handle<recording::Edit>(*form.Edit1).Report(u"3");
    timer.Tick();
    timer.Tick();
    EXPECT_THAT(Toolkit().Calls(),
                ElementsAre("Label4.SetCaption(1-szer dobsz 6 oldalú kockával, közben mindig "
                            "hozzáadsz 0-t, a legvégén pedig 0-t!)",
                            "Label4.SetCaption(3-szer dobsz 6 oldalú kockával, közben mindig "
                            "hozzáadsz 0-t, a legvégén pedig 0-t!)"));
}

} // namespace
