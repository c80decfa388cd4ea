// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A toolkit that shows nothing: it records, in order, what the component layer asks of it, and
// plays the toolkit's part on a test's word (an edit box reports a text, a button is pressed, a
// timer ticks, Tab is pressed with a control focused). Linked into a test program in place of a
// real toolkit, it proves the layer's rules without one.

#include "platform/widgets/Classes.h"
#include "platform/widgets/Toolkit.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace recording {

using platform::toolkit::ControlState;
using platform::toolkit::FormState;

class RecordingToolkit;

// A recorded toolkit object; the layer's Handle() of its component.
class Peer {
public:
    Peer(RecordingToolkit& toolkit, const std::string& kind);
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    virtual ~Peer();

    // The name the layer gave it (with its state or SetName); until then its kind and number.
    const std::string& Name() const { return *name_; }

protected:
    // Records a call on this peer: "Name.call". Calls recorded before the layer names the peer
    // are shown with the name it gets later.
    void Record(const std::string& call) const;
    void Named(const std::string& name) { *name_ = name; }
    void* Self() const { return const_cast<Peer*>(this); }

    RecordingToolkit& toolkit_;

private:
    std::shared_ptr<std::string> name_;
};

class Form;

// What every control adds: its states as applied, and the focus within its form.
class Control : public Peer {
public:
    Control(Form& form, const std::string& kind);
    ~Control() override;

    // Every state the layer applied, in order.
    const std::vector<ControlState>& Applied() const { return applied_; }
    // The one state applied; throws when there was not exactly one.
    const ControlState& State() const;

    // Takes the focus as a click would, without the layer, and reports it.
    void TakeFocus();

protected:
    void Applying(const ControlState& state);
    void Focusing();
    void OnFocus(std::function<void()> focused) { focused_ = std::move(focused); }

private:
    Form& form_;
    std::vector<ControlState> applied_;
    std::function<void()> focused_;
};

// A control of the toolkit's interface Interface (EditPeer, LabelPeer, ButtonPeer).
template <class Interface> class ControlOf : public Control, public Interface {
public:
    ControlOf(Form& form, const std::string& kind) : Control(form, kind) {}

    void* Handle() const override { return Self(); }
    void Apply(const ControlState& state) override { Applying(state); }
    void SetFocus() override { Focusing(); }
    void SetOnFocus(std::function<void()> focused) override { OnFocus(std::move(focused)); }
};

class Edit final : public ControlOf<platform::toolkit::EditPeer> {
public:
    explicit Edit(Form& form) : ControlOf(form, "Edit") {}

    void SetText(const std::string& text) override;
    void SetOnChange(std::function<void(std::u16string_view, std::size_t)> changed) override {
        changed_ = std::move(changed);
    }
    void SetOnUndo(std::function<bool(platform::toolkit::TUndoRequest)> undo) override {
        undo_ = std::move(undo);
    }

    // What the box holds.
    const std::u16string& Text() const { return text_; }
    // A person asks the box to undo or redo (or whether it can), as a box that leaves its undo
    // to the layer tells it; the layer's answer.
    bool Request(platform::toolkit::TUndoRequest request);
    // The box comes to hold text (typed, pasted, ...), its caret at caret (by default at its
    // end), and reports it.
    void Report(std::u16string_view text, std::size_t caret = std::u16string_view::npos);

private:
    std::u16string text_;
    std::function<void(std::u16string_view, std::size_t)> changed_;
    std::function<bool(platform::toolkit::TUndoRequest)> undo_;
};

class Label final : public ControlOf<platform::toolkit::LabelPeer> {
public:
    explicit Label(Form& form) : ControlOf(form, "Label") {}

    void SetCaption(const std::string& caption) override;

    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

class Button final : public ControlOf<platform::toolkit::ButtonPeer> {
public:
    explicit Button(Form& form) : ControlOf(form, "Button") {}

    void SetCaption(const std::string& caption) override;
    void SetOnClick(std::function<void()> clicked) override { clicked_ = std::move(clicked); }
    void Click() override;

    const std::string& Caption() const { return caption_; }
    // A press reaches the button (the mouse, a key, assistive technology) and is reported.
    void Press();

private:
    std::string caption_;
    std::function<void()> clicked_;
};

class Timer final : public Peer, public platform::toolkit::TimerPeer {
public:
    explicit Timer(RecordingToolkit& toolkit) : Peer(toolkit, "Timer") {}

    void* Handle() const override { return Self(); }
    void SetName(const std::string& name) override;
    void Start(int interval) override;
    void Stop() override;
    void SetOnTimer(std::function<void()> ticked) override { ticked_ = std::move(ticked); }

    bool Running() const { return running_; }
    int Interval() const { return interval_; }
    // The interval passes: the tick is reported. Throws when the timer is stopped, which no
    // toolkit would report a tick of.
    void Tick();

private:
    bool running_ = false;
    int interval_ = 0;
    std::function<void()> ticked_;
};

class Form final : public Peer, public platform::toolkit::FormPeer {
public:
    explicit Form(RecordingToolkit& toolkit) : Peer(toolkit, "Form") {}

    void* Handle() const override { return Self(); }
    void Apply(const FormState& state) override;
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool enabled) override;
    void Show() override;
    void Activate() override;
    void SetOnTab(std::function<void(platform::toolkit::ControlPeer*, bool)> tab) override {
        tab_ = std::move(tab);
    }
    void SetOnClose(std::function<void()> close) override { close_ = std::move(close); }
    void SetOnArrow(
        std::function<bool(platform::toolkit::ControlPeer*, platform::toolkit::TArrowKey)> arrow)
        override {
        arrow_ = std::move(arrow);
    }
    std::unique_ptr<platform::toolkit::EditPeer> CreateEdit() override;
    std::unique_ptr<platform::toolkit::LabelPeer> CreateLabel() override;
    std::unique_ptr<platform::toolkit::ButtonPeer> CreateButton() override;

    const std::vector<FormState>& Applied() const { return applied_; }
    const FormState& State() const;
    bool Enabled() const { return enabled_; }
    // The name of the control that has the focus; "" when none has.
    std::string Focused() const { return focused_ != nullptr ? focused_->Name() : std::string(); }
    // No control has the focus (the form's own window has it).
    void Unfocus() { focused_ = nullptr; }
    // Tab (backwards: Shift+Tab) is pressed in the form and reported with the focused control.
    void Tab(bool backwards);
    // The window is asked to close (its frame, Alt+F4, another program, the page going away)
    // and reports it; the window itself stays.
    void RequestClose();
    // An arrow key is pressed on the focused control; whether the layer took it.
    bool Arrow(platform::toolkit::TArrowKey key);

private:
    friend class Control;

    std::vector<FormState> applied_;
    bool enabled_ = true;
    Control* focused_ = nullptr;
    std::function<void(platform::toolkit::ControlPeer*, bool)> tab_;
    std::function<void()> close_;
    std::function<bool(platform::toolkit::ControlPeer*, platform::toolkit::TArrowKey)> arrow_;
};

// An error box, as the layer asked for it.
struct ErrorBox {
    std::string owner; // the owner form's name; "" for none
    std::string title;
    std::string text;

    bool operator==(const ErrorBox&) const = default;
};

class RecordingToolkit final : public platform::toolkit::Toolkit {
public:
    // Where the test program says it runs from, and what it says the title is.
    static constexpr const char* kExecutablePath = R"(C:\Játékok\KockaDOBAS.Felvevo.exe)";
    // The families it says are installed ("Impact" and "MS Sans Serif" are not), and the
    // desktop's.
    inline static const std::set<std::string> kInstalledFamilies{"Roboto Condensed", "Noto Sans",
                                                                 "Tahoma"};
    static constexpr const char* kSystemFamily = "Recording Sans";

    void Initialize(int hintPause, const std::string& title) override;
    std::string ExecutablePath() const override { return kExecutablePath; }
    bool IsFontInstalled(const std::string& family) override {
        return kInstalledFamilies.count(family) > 0;
    }
    std::string SystemFontFamily() override { return kSystemFamily; }
    std::unique_ptr<platform::toolkit::FormPeer> CreateForm() override;
    std::unique_ptr<platform::toolkit::TimerPeer> CreateTimer() override;
    void Run(std::function<void(int code)> ended) override;
    void Quit(int code) override;
    void Finalize() override;
    void ShowError(platform::toolkit::FormPeer* owner, const std::string& title,
                   const std::string& text, std::function<void()> closed) override;
    void ShowFatalError(const std::string& title, const std::string& text) override;

    // Every call recorded since the last Clear, as "Edit1.SetText(12)", "Form1.Apply",
    // "Timer1.Start(100)", "ShowError(Form1)".
    std::vector<std::string> Calls() const;
    // Those of one peer, without its name: "SetText(12)".
    std::vector<std::string> CallsOf(const std::string& name) const;
    // Forgets the calls and the error boxes.
    void Clear();
    // Forgets them, the plays below and the loop, for a new test.
    void Reset();

    // Whose message loop runs the program: the toolkit's own, which Run enters until Quit (and
    // ShowError until the box is closed), or its host's (a page's), which Run and ShowError
    // leave at once.
    enum class Loop { Own, Host };
    void SetLoop(Loop loop) { loop_ = loop; }

    const std::vector<ErrorBox>& Errors() const { return errors_; }
    // Whether an error box is open now.
    bool ErrorOpen() const { return static_cast<bool>(closeError_); }
    // On the toolkit's own loop: played once while the next error box is open, which then closes.
    void WhileErrorShown(std::function<void()> play) { whileError_ = std::move(play); }
    // On the host's loop: the open error box is closed.
    void CloseError();
    // On the toolkit's own loop: played by the next Run, which then ends the loop when Quit was
    // called, and throws when it was not.
    void WhileRunning(std::function<void()> play) { whileRunning_ = std::move(play); }

    // Reports something to the layer (a change, a press, a tick, Tab), then does what the
    // report asked for afterwards: on the host's loop, a Quit ends the loop once the outermost
    // report has returned.
    void Reporting(const std::function<void()>& report);

    // The live peer of that name.
    template <class T> T& Find(const std::string& name) const {
        for (Peer* peer : peers_) {
            if (peer->Name() == name) {
                if (auto* found = dynamic_cast<T*>(peer)) {
                    return *found;
                }
            }
        }
        throw std::logic_error("the toolkit has no " + name + " of that kind");
    }

private:
    friend class Peer;

    struct Call {
        std::shared_ptr<const std::string> peer; // null: the toolkit's own
        std::string call;
    };

    std::vector<Call> calls_;
    std::vector<Peer*> peers_;
    std::vector<ErrorBox> errors_;
    Loop loop_ = Loop::Own;
    std::function<void(int)> ended_;
    int reportDepth_ = 0;
    std::optional<int> quitCode_;
    std::function<void()> closeError_;
    std::function<void()> whileError_;
    std::function<void()> whileRunning_;
    int created_ = 0;
};

// The linked toolkit, as the recording one it is.
RecordingToolkit& Toolkit();

// A component's peer.
template <class T> T& Handle(const platform::TComponent& component) {
    auto* peer = dynamic_cast<T*>(static_cast<Peer*>(component.Handle()));
    if (peer == nullptr) {
        throw std::logic_error(component.Name() + " has no peer of that kind");
    }
    return *peer;
}

// UTF-8 as UTF-16, for the texts that a test has a box report.
std::u16string Utf16(std::string_view text);

} // namespace recording

// Failure messages that show the states.
namespace platform {
void PrintTo(const TFont& font, std::ostream* out);
}
namespace platform::toolkit {
void PrintTo(const TRect& rect, std::ostream* out);
void PrintTo(const ControlState& state, std::ostream* out);
void PrintTo(const FormState& state, std::ostream* out);
} // namespace platform::toolkit
namespace recording {
void PrintTo(const ErrorBox& box, std::ostream* out);
void PrintTo(RecordingToolkit::Loop loop, std::ostream* out);
} // namespace recording
