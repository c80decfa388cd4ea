// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The application object: what leaves an event handler is reported in one error box, titled
// with the application title, while which the forms take no press and no second box opens;
// the message loop, and what ends it.

#include "Fixtures.h"
#include "app/Unit1.h"
#include "platform/runtime/SysUtils.h"

#include <gmock/gmock.h>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

using layertest::Mutated;
using layertest::TestForm;
using recording::ErrorBox;
using recording::Handle;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

struct ReportRow : layertest::Row {
    std::function<void()> handler;
    std::string text; // in the box
};

using ErrorReport = layertest::RecordingTable<ReportRow>;

TEST_P(ErrorReport, OneBoxWithTheTitleAndTheText) {
    const ReportRow& row = GetParam();
    TestForm form(Mutated({}));
    form.onClick = row.handler;
    Toolkit().Clear();
    Handle<recording::Button>(*form.Button1).Press();
    EXPECT_THAT(Toolkit().Calls(),
                ElementsAre("Form.SetEnabled(false)", "ShowError(Form)", "Form.SetEnabled(true)"));
    EXPECT_THAT(Toolkit().Errors(), ElementsAre(ErrorBox{"Form", "Kockadobas", row.text}));
}

template <class Error> std::function<void()> Throws(Error error) {
    return [error] { throw error; };
}

// A full stop is added when the message's last character sorts after "."; a text quoted from
// outside the program is set apart as an isolated run; everything is shown on one line.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ErrorReport,
    ::testing::Values(
        ReportRow{"letter", Throws(platform::Exception("Failed")), "Failed."},
        ReportRow{"quote, before the full stop", Throws(platform::Exception("'a'")), "'a'"},
        ReportRow{"slash, just after the full stop", Throws(platform::Exception("a/")), "a/."},
        ReportRow{"accented letter", Throws(platform::Exception("hibás ő")), "hibás ő."},
        ReportRow{"full stop", Throws(platform::Exception("Done.")), "Done."},
        ReportRow{"exclamation mark", Throws(platform::Exception("Stop!")), "Stop!"},
        ReportRow{"hyphen", Throws(platform::Exception("1-")), "1-"},
        ReportRow{"blank", Throws(platform::Exception("gap ")), "gap "},
        ReportRow{"empty", Throws(platform::Exception("")), ""},
        ReportRow{"a conversion error", [] { platform::StrToInt("a"); },
                  "'a' is not a valid integer value."},
        ReportRow{"a quoted right-to-left text", [] { platform::StrToInt("\u05D0"); },
                  "'\u2068\u05D0\u2069' is not a valid integer value."},
        ReportRow{"a line break", Throws(platform::Exception("első\nmásik")), "első\u240Amásik."},
        ReportRow{"a NUL byte", Throws(platform::Exception(std::string("a\0b", 3))), "a\u2400b."},
        ReportRow{"a standard exception", Throws(std::runtime_error("broken")), "broken."},
        ReportRow{"not a standard exception", Throws(42), "Unknown exception."}),
    layertest::NamedByDescription());

using Loop = recording::RecordingToolkit::Loop;

// Plays play while the error box that trigger opens is open: on the toolkit's own loop from
// within ShowError, on the host's after ShowError has returned, and then closes the box.
void WhileTheBoxIsOpen(Loop loop, const std::function<void()>& trigger,
                       const std::function<void()>& play) {
    recording::RecordingToolkit& toolkit = recording::Toolkit();
    toolkit.SetLoop(loop);
    if (loop == Loop::Own) {
        toolkit.WhileErrorShown(play);
        trigger();
    } else {
        trigger();
        EXPECT_TRUE(toolkit.ErrorOpen());
        play();
        toolkit.CloseError();
    }
    EXPECT_FALSE(toolkit.ErrorOpen());
}

using ErrorBoxOpen = layertest::RecordingTable<Loop>;

// While the box is open the form takes no press, whatever its route, and an error that leaves
// a timer's handler opens no second box; afterwards the form goes on as before.
TEST_P(ErrorBoxOpen, NoPressCountsAndNoSecondBoxOpens) {
    TestForm form(Mutated({}));
    form.onClick = [] { throw platform::Exception("Első"); };
    form.onTick = [] { throw platform::Exception("Második"); };
    bool enabledMeanwhile = true;
    WhileTheBoxIsOpen(
        GetParam(), [&] { Handle<recording::Button>(*form.Button1).Press(); },
        [&] {
            enabledMeanwhile = form.Enabled();
            Handle<recording::Button>(*form.Button1).Press();
            form.Button1->Click();
            Handle<recording::Timer>(*form.Timer1).Tick(); // timers go on ticking
        });
    EXPECT_THAT(Toolkit().Errors(), ElementsAre(ErrorBox{"Form", "Kockadobas", "Első."}));
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.ticks, 1);

    EXPECT_TRUE(form.Enabled());
    form.onClick = nullptr;
    Handle<recording::Button>(*form.Button1).Press();
    EXPECT_EQ(form.clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(Loops, ErrorBoxOpen, ::testing::Values(Loop::Own, Loop::Host),
                         [](const ::testing::TestParamInfo<Loop>& info) {
                             return info.param == Loop::Own ? "TheToolkitsOwn" : "TheHosts";
                         });

using ErrorBoxOfTheWindow = layertest::RecordingTest;

// The dice roller's window with a box that holds no number: "Dobj!" opens the box, and "Kilép"
// pressed while it is open does not end the program.
TEST_F(ErrorBoxOfTheWindow, ReportsABoxThatHoldsNoNumber) {
    TForm1 form;
    Handle<recording::Edit>(*form.Edit2).Report(u"");
    Toolkit().Clear();
    Toolkit().WhileErrorShown([&] { Handle<recording::Button>(*form.Button2).Press(); });
    Handle<recording::Button>(*form.Button1).Press();
    EXPECT_THAT(Toolkit().Errors(),
                ElementsAre(ErrorBox{"Form1", "Kockadobas", "'' is not a valid integer value."}));
    // No Quit, no caption; the form is not shown, so nothing is activated.
    EXPECT_THAT(Toolkit().Calls(), ElementsAre("Form1.SetEnabled(false)", "ShowError(Form1)",
                                               "Form1.SetEnabled(true)"));
}

// A form disabled by the program takes no press either, until it is enabled again.
TEST_F(ErrorBoxOfTheWindow, DisabledFormTakesNoPress) {
    TestForm form(Mutated({}));
    Toolkit().Clear();
    form.SetEnabled(false);
    EXPECT_FALSE(form.Enabled());
    Handle<recording::Button>(*form.Button1).Press();
    form.Button1->Click();
    EXPECT_EQ(form.clicks, 0);
    form.SetEnabled(true);
    Handle<recording::Button>(*form.Button1).Press();
    EXPECT_EQ(form.clicks, 1);
    EXPECT_THAT(Toolkit().Calls(),
                ElementsAre("Form.SetEnabled(false)", "Button1.Click", "Form.SetEnabled(true)"));
}

struct ModalityRow : layertest::Row {
    bool enabledBefore;
    std::optional<bool> setMeanwhile; // what the program sets while the box is open
    std::vector<std::string> shown;   // what the form's peer is handed, from the box on
};

using Modality = layertest::RecordingTable<ModalityRow>;

// While the box is open the layer shows the form disabled through the form's own state; once it
// has closed, the form is as its own state says, whatever the program set meanwhile. The box is
// brought up by a timer, which ticks on a disabled form too.
TEST_P(Modality, TheFormIsAsItsOwnStateSaysOnceTheBoxHasClosed) {
    const ModalityRow& row = GetParam();
    for (const Loop loop : {Loop::Own, Loop::Host}) {
        SCOPED_TRACE(::testing::PrintToString(loop));
        Toolkit().Reset();
        TestForm form(Mutated({}));
        auto& peer = Handle<recording::Form>(form);
        form.onTick = [] { throw platform::Exception("Hiba"); };
        form.SetEnabled(row.enabledBefore);
        Toolkit().Clear();
        bool shownEnabledMeanwhile = true;
        bool enabledMeanwhile = true;
        WhileTheBoxIsOpen(
            loop, [&] { Handle<recording::Timer>(*form.Timer1).Tick(); },
            [&] {
                if (row.setMeanwhile) {
                    form.SetEnabled(*row.setMeanwhile);
                }
                shownEnabledMeanwhile = peer.Enabled();
                enabledMeanwhile = form.Enabled();
            });
        EXPECT_FALSE(shownEnabledMeanwhile);
        EXPECT_FALSE(enabledMeanwhile);
        EXPECT_THAT(Toolkit().CallsOf("Form"), ElementsAreArray(row.shown));
        const bool enabledAfter = row.setMeanwhile.value_or(row.enabledBefore);
        EXPECT_EQ(peer.Enabled(), enabledAfter);
        EXPECT_EQ(form.Enabled(), enabledAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, Modality,
    ::testing::Values(
        ModalityRow{
            "enabled before", true, std::nullopt, {"SetEnabled(false)", "SetEnabled(true)"}},
        ModalityRow{"disabled before, stays disabled", false, std::nullopt, {}},
        ModalityRow{"disabled by the program meanwhile", true, false, {"SetEnabled(false)"}},
        ModalityRow{"enabled by the program meanwhile", false, true, {"SetEnabled(true)"}}),
    layertest::NamedByDescription());

using ModalityOfEveryForm = layertest::RecordingTest;

// Every form takes no input while the box is open, not only the one it is shown over; each is
// then restored as it was.
TEST_F(ModalityOfEveryForm, EachFormIsRestoredAsItWas) {
    TestForm enabled(Mutated({{R"("name": "Form")", R"("name": "Enabled")"}}));
    TestForm disabled(Mutated({{R"("name": "Form")", R"("name": "Disabled")"}}));
    disabled.SetEnabled(false);
    enabled.onTick = [] { throw platform::Exception("Hiba"); };
    Toolkit().Clear();
    std::vector<bool> meanwhile;
    WhileTheBoxIsOpen(
        Loop::Own, [&] { Handle<recording::Timer>(*enabled.Timer1).Tick(); },
        [&] {
            meanwhile = {Handle<recording::Form>(enabled).Enabled(),
                         Handle<recording::Form>(disabled).Enabled()};
        });
    EXPECT_THAT(meanwhile, ElementsAre(false, false));
    EXPECT_TRUE(Handle<recording::Form>(enabled).Enabled());
    EXPECT_FALSE(Handle<recording::Form>(disabled).Enabled());
    EXPECT_THAT(Toolkit().CallsOf("Disabled"), IsEmpty());
}

struct FocusBackRow : layertest::Row {
    std::string focused; // the control that has the focus when Dobj! is pressed
};

using FocusBack = layertest::RecordingTable<FocusBackRow>;

// Once the box has closed, the layer activates the form it was over and gives the focus back to
// the control that had it, wherever the box left the toolkit's focus.
TEST_P(FocusBack, TheControlThatHadTheFocusHasItAgain) {
    const FocusBackRow& row = GetParam();
    for (const Loop loop : {Loop::Own, Loop::Host}) {
        SCOPED_TRACE(::testing::PrintToString(loop));
        Toolkit().Reset();
        TForm1 form;
        form.Show();
        auto& peer = Handle<recording::Form>(form);
        Handle<recording::Edit>(*form.Edit2).Report(u"");
        Toolkit().Find<recording::Control>(row.focused).TakeFocus();
        Toolkit().Clear();
        WhileTheBoxIsOpen(
            loop, [&] { Handle<recording::Button>(*form.Button1).Press(); },
            [&] { peer.Unfocus(); }); // the box has the focus
        EXPECT_THAT(Toolkit().Calls(), ElementsAre("Form1.SetEnabled(false)", "ShowError(Form1)",
                                                   "Form1.SetEnabled(true)", "Form1.Activate",
                                                   row.focused + ".SetFocus"));
        EXPECT_EQ(peer.Focused(), row.focused);
        EXPECT_EQ(Handle<recording::Control>(*form.ActiveControl()).Name(), row.focused);
    }
}

INSTANTIATE_TEST_SUITE_P(TForm1, FocusBack,
                         ::testing::Values(FocusBackRow{"Dobj! focused", "Button1"},
                                           FocusBackRow{"the focus in a box", "Edit2"},
                                           FocusBackRow{"the focus on Kilép", "Button2"}),
                         layertest::NamedByDescription());

// A form that the program has disabled is neither activated nor given the focus.
TEST_F(ModalityOfEveryForm, ADisabledFormIsNotActivated) {
    TestForm form(Mutated({}));
    form.Show();
    form.onTick = [] { throw platform::Exception("Hiba"); };
    form.SetEnabled(false);
    Toolkit().Clear();
    Handle<recording::Timer>(*form.Timer1).Tick();
    EXPECT_THAT(Toolkit().Calls(), ElementsAre("ShowError(Form)"));
}

using OnException = layertest::RecordingTest;

TEST_F(OnException, ReplacesTheBox) {
    TestForm form(Mutated({}));
    std::vector<std::string> reports;
    platform::Application->OnException = [&reports](const std::exception& error) {
        reports.emplace_back(error.what());
    };
    form.onClick = [] { throw std::runtime_error("broken"); };
    Handle<recording::Button>(*form.Button1).Press();
    form.onClick = [] { throw 42; };
    Handle<recording::Button>(*form.Button1).Press();
    EXPECT_THAT(reports, ElementsAre("broken", "Unknown exception"));
    EXPECT_THAT(Toolkit().Errors(), IsEmpty());
}

using Dispatch = layertest::RecordingTest;

TEST_F(Dispatch, WithoutAFormTheBoxHasNoOwner) {
    platform::Dispatch([] { throw platform::Exception("Nincs ablak"); });
    EXPECT_THAT(Toolkit().Errors(), ElementsAre(ErrorBox{"", "Kockadobas", "Nincs ablak."}));
}

TEST_F(Dispatch, NoHandlerNothingHappens) {
    platform::Dispatch(nullptr);
    EXPECT_THAT(Toolkit().Calls(), IsEmpty());
}

using MessageLoop = layertest::RecordingTest;

const std::vector<std::string> kForm1Components{"Edit1",   "Edit2",  "Label1", "Label2", "Edit3",
                                                "Button1", "Label3", "Edit4",  "Label4", "Label5",
                                                "Label6",  "Timer1", "Button2"};

std::vector<std::string> Destroyed(const std::vector<std::string>& names) {
    std::vector<std::string> calls;
    for (const std::string& name : names) {
        calls.push_back(name + ".Destroy");
    }
    return calls;
}

// Run shows the main form and runs the loop; "Kilép" ends it with 0, and the form's peers are
// destroyed (the controls and the timer before the form), then the toolkit ends.
TEST_F(MessageLoop, KilepEndsItWithCodeZero) {
    platform::Application->CreateForm(Form1);
    ASSERT_EQ(platform::Application->MainForm(), Form1);
    Toolkit().Clear();
    Toolkit().WhileRunning([] { Toolkit().Find<recording::Button>("Button2").Press(); });
    EXPECT_EQ(platform::Application->Run(), 0);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(platform::Application->MainForm(), nullptr);

    std::vector<std::string> calls = Toolkit().Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_THAT(std::vector(calls.begin(), calls.begin() + 3),
                ElementsAre("Form1.Show", "Run", "Quit(0)"));
    EXPECT_THAT(std::vector(calls.end() - 2, calls.end()),
                ElementsAre("Form1.Destroy", "Finalize"));
    EXPECT_THAT(std::vector(calls.begin() + 3, calls.end() - 2),
                UnorderedElementsAreArray(Destroyed(kForm1Components)));
}

// On the host's loop, Run returns at once with 0, the window still there; "Kilép" ends the loop
// once its click has returned, and the window goes then.
TEST_F(MessageLoop, OnTheHostsLoopRunReturnsAtOnce) {
    platform::Application->CreateForm(Form1);
    Toolkit().Clear();
    Toolkit().SetLoop(Loop::Host);
    EXPECT_EQ(platform::Application->Run(), 0);
    ASSERT_NE(Form1, nullptr);
    EXPECT_THAT(Toolkit().Calls(), ElementsAre("Form1.Show", "Run"));

    Toolkit().Clear();
    Toolkit().Find<recording::Button>("Button2").Press();
    EXPECT_EQ(Form1, nullptr);
    std::vector<std::string> calls = Toolkit().Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "Quit(0)");
    EXPECT_THAT(std::vector(calls.end() - 2, calls.end()),
                ElementsAre("Form1.Destroy", "Finalize"));
    EXPECT_THAT(std::vector(calls.begin() + 1, calls.end() - 2),
                UnorderedElementsAreArray(Destroyed(kForm1Components)));
}

// Runs the dice roller's window on loop until play has ended it: the exit code and the calls.
std::pair<int, std::vector<std::string>> RunWindow(Loop loop, const std::function<void()>& play) {
    recording::RecordingToolkit& toolkit = recording::Toolkit();
    toolkit.Reset();
    toolkit.SetLoop(loop);
    platform::Application->CreateForm(Form1);
    toolkit.Clear();
    int code = -1;
    if (loop == Loop::Own) {
        toolkit.WhileRunning(play);
        code = platform::Application->Run();
    } else {
        code = platform::Application->Run();
        play();
    }
    EXPECT_EQ(Form1, nullptr);
    return {code, toolkit.Calls()};
}

// A close of the window (its frame, Alt+F4, another program's WM_CLOSE, the page going away)
// ends the program as "Kilép" does: the same calls, exit code 0.
TEST_F(MessageLoop, ClosingTheWindowEndsItAsKilepDoes) {
    for (const Loop loop : {Loop::Own, Loop::Host}) {
        SCOPED_TRACE(::testing::PrintToString(loop));
        const auto kilep =
            RunWindow(loop, [] { Toolkit().Find<recording::Button>("Button2").Press(); });
        const auto closed =
            RunWindow(loop, [] { Toolkit().Find<recording::Form>("Form1").RequestClose(); });
        EXPECT_EQ(closed.first, 0);
        EXPECT_EQ(closed.second, kilep.second);
        EXPECT_THAT(closed.second, Contains("Quit(0)"));
    }
}

enum class Refusal { ErrorBoxOpen, MainFormDisabled, AnotherForm };

struct RefusalRow : layertest::Row {
    Refusal refusal;
};

using CloseRefused = layertest::RecordingTable<RefusalRow>;

// A close that the form refuses ends nothing and changes nothing: asked while the form takes no
// input (the error box open, or the program has disabled it), or of a form that is not the main
// one. Once the main form takes input again, a close ends the program with 0.
TEST_P(CloseRefused, NothingEndsUntilTheMainFormTakesInput) {
    for (const Loop loop : {Loop::Own, Loop::Host}) {
        SCOPED_TRACE(::testing::PrintToString(loop));
        bool stayed = false;
        const auto refused = [&stayed](recording::Form& form) {
            Toolkit().Clear();
            form.RequestClose();
            stayed = Form1 != nullptr && Toolkit().Calls().empty();
        };
        const auto [code, calls] = RunWindow(loop, [&] {
            auto& main = Toolkit().Find<recording::Form>("Form1");
            switch (GetParam().refusal) {
            case Refusal::ErrorBoxOpen:
                Handle<recording::Edit>(*Form1->Edit2).Report(u"");
                WhileTheBoxIsOpen(
                    loop, [] { Handle<recording::Button>(*Form1->Button1).Press(); },
                    [&] { refused(main); });
                break;
            case Refusal::MainFormDisabled:
                Form1->SetEnabled(false);
                refused(main);
                Form1->SetEnabled(true);
                break;
            case Refusal::AnotherForm: {
                TestForm other(Mutated({}));
                refused(Handle<recording::Form>(other));
                break;
            }
            }
            ASSERT_NE(Form1, nullptr) << "a refused close ended the program";
            Toolkit().Clear();
            main.RequestClose();
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(code, 0);
        EXPECT_THAT(calls, Contains("Quit(0)"));
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, CloseRefused,
                         ::testing::Values(RefusalRow{"the error box open", Refusal::ErrorBoxOpen},
                                           RefusalRow{"the main form disabled",
                                                      Refusal::MainFormDisabled},
                                           RefusalRow{"another form", Refusal::AnotherForm}),
                         layertest::NamedByDescription());

// A form whose layout is refused ends what Initialize started when no form runs.
class RefusedForm : public TestForm {
public:
    RefusedForm() : TestForm("{}") {}
};

TEST_F(MessageLoop, FirstFormRefusedEndsTheToolkit) {
    RefusedForm* form = nullptr;
    EXPECT_THROW(platform::Application->CreateForm(form), platform::Exception);
    EXPECT_EQ(form, nullptr);
    EXPECT_THAT(Toolkit().Calls(), Contains("Finalize"));
    EXPECT_THAT(Toolkit().Calls(), Not(Contains("Run")));
}

// What ends the program before its loop is told as an error of the program's, by the title.
TEST_F(MessageLoop, AStartUpFailureIsToldWithTheTitle) {
    RefusedForm* form = nullptr;
    try {
        platform::Application->CreateForm(form);
        FAIL() << "the layout was not refused";
    } catch (const std::exception& error) {
        Toolkit().Clear();
        platform::Application->ShowFatalException(error);
    }
    EXPECT_THAT(Toolkit().Calls(), ElementsAre("ShowFatalError"));
    ASSERT_EQ(Toolkit().Errors().size(), 1u);
    EXPECT_EQ(Toolkit().Errors()[0].title, "Kockadobas");
    EXPECT_THAT(Toolkit().Errors()[0].text, ::testing::StartsWith("Layout test.json: "));
}

} // namespace
