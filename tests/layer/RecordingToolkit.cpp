// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "RecordingToolkit.h"

#include <algorithm>
#include <utility>

namespace platform::toolkit {

// The one toolkit of the test program, built on first use. It outlives each test, so what a test
// leaves in it stays until Reset.
Toolkit& Current() {
    static recording::RecordingToolkit toolkit;
    return toolkit;
}

} // namespace platform::toolkit

namespace recording {

namespace {

// Plays play, which is then gone: a play runs once.
void PlayOnce(std::function<void()>& play) {
    // The slot is emptied before the play runs, so a play that comes back here does not start
    // itself again, and one that stores a new play does not lose it. An empty slot does nothing.
    if (std::function<void()> once = std::exchange(play, nullptr)) {
        once();
    }
}

} // namespace

RecordingToolkit& Toolkit() {
    // The cast holds because Current() above returns this very type.
    return static_cast<RecordingToolkit&>(platform::toolkit::Current());
}

std::u16string Utf16(std::string_view text) {
    std::u16string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of the sequence. For "á", bytes C3 A1, the length is 2,
        // the mask 0x7F >> 2 keeps 3 from the lead, and 3 << 6 joined with 0x21 gives U+00E1.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A sequence cut off by the end of the text throws, so the loop below does not read past
        // it.
        if (at + length > text.size()) {
            throw std::logic_error("not UTF-8");
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
        }
        // Beyond U+FFFF a character takes two units. U+1F3B2 leaves 0xF3B2 after the subtraction,
        // whose upper bits give D83C and whose lower ten give DFB2.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        at += length;
    }
    return out;
}

// Peer

Peer::Peer(RecordingToolkit& toolkit, const std::string& kind)
    : toolkit_(toolkit),
      name_(std::make_shared<std::string>(kind + "#" + std::to_string(++toolkit.created_))) {
    // The toolkit holds a plain pointer, which the destructor must take out again. Until it is
    // named, a peer is called by its kind and a running number, such as "Edit#3".
    toolkit_.peers_.push_back(this);
    Record("Create");
}

Peer::~Peer() {
    Record("Destroy");
    std::erase(toolkit_.peers_, this);
}

void Peer::Record(const std::string& call) const {
    // The call keeps a share of the name, not a copy of its text. That is how a later naming
    // reaches earlier calls, and how calls stay readable after the peer is gone.
    toolkit_.calls_.push_back({name_, call});
}

// Control

Control::Control(Form& form, const std::string& kind) : Peer(form.toolkit_, kind), form_(form) {}

// Clears the focus so that the form does not keep a pointer to a dead control. The form must still
// be alive here, so controls have to go before it.
Control::~Control() {
    if (form_.focused_ == this) {
        form_.focused_ = nullptr;
    }
}

const ControlState& Control::State() const {
    if (applied_.size() != 1) {
        throw std::logic_error(Name() + " was applied " + std::to_string(applied_.size()) +
                               " times");
    }
    return applied_.front();
}

void Control::Applying(const ControlState& state) {
    applied_.push_back(state);
    Named(state.Name);
    Record("Apply");
}

// Only a focus request from the layer is recorded; TakeFocus alone leaves no call behind.
void Control::Focusing() {
    Record("SetFocus");
    TakeFocus();
}

void Control::TakeFocus() {
    form_.focused_ = this;
    if (focused_) {
        toolkit_.Reporting(focused_);
    }
}

// Edit

void Edit::SetText(const std::string& text) {
    Record("SetText(" + text + ")");
    const std::u16string shown = Utf16(text);
    // Setting the text already held is recorded but not reported. Without this test, a change
    // handler that writes the same text back would go round until Reporting throws.
    if (shown != text_) {
        Report(shown); // as a box reports a change that the program made
    }
}

void Edit::Report(std::u16string_view text, std::size_t caret) {
    text_ = text;
    if (changed_) {
        toolkit_.Reporting([this, caret] { changed_(text_, std::min(caret, text_.size())); });
    }
}

bool Edit::Request(platform::toolkit::TUndoRequest request) {
    return undo_ && undo_(request);
}

// Label, Button

void Label::SetCaption(const std::string& caption) {
    Record("SetCaption(" + caption + ")");
    caption_ = caption;
}

void Button::SetCaption(const std::string& caption) {
    Record("SetCaption(" + caption + ")");
    caption_ = caption;
}

// A click asked for by the layer is recorded and then follows the same path as a press from a
// test, which is not recorded.
void Button::Click() {
    Record("Click");
    Press();
}

void Button::Press() {
    if (clicked_) {
        toolkit_.Reporting(clicked_);
    }
}

// Timer

void Timer::SetName(const std::string& name) {
    Named(name);
    Record("SetName(" + name + ")");
}

// No time passes here: a started timer ticks only when a test calls Tick. Starting it again just
// replaces the interval.
void Timer::Start(int interval) {
    Record("Start(" + std::to_string(interval) + ")");
    running_ = true;
    interval_ = interval;
}

void Timer::Stop() {
    Record("Stop");
    running_ = false;
}

void Timer::Tick() {
    if (!running_) {
        throw std::logic_error(Name() + " is stopped: it does not tick");
    }
    if (ticked_) {
        toolkit_.Reporting(ticked_);
    }
}

// Form

void Form::Apply(const FormState& state) {
    applied_.push_back(state);
    Named(state.Name);
    Record("Apply");
}

const FormState& Form::State() const {
    if (applied_.size() != 1) {
        throw std::logic_error(Name() + " was applied " + std::to_string(applied_.size()) +
                               " times");
    }
    return applied_.front();
}

// Only recorded: State() keeps showing the caption that came with the applied state.
void Form::SetCaption(const std::string& caption) {
    Record("SetCaption(" + caption + ")");
}

void Form::SetEnabled(bool enabled) {
    Record(enabled ? "SetEnabled(true)" : "SetEnabled(false)");
    enabled_ = enabled;
}

void Form::Show() {
    Record("Show");
}

void Form::Activate() {
    Record("Activate");
}

void Form::RequestClose() {
    if (close_) {
        toolkit_.Reporting(close_);
    }
}

std::unique_ptr<platform::toolkit::EditPeer> Form::CreateEdit() {
    return std::make_unique<Edit>(*this);
}

std::unique_ptr<platform::toolkit::LabelPeer> Form::CreateLabel() {
    return std::make_unique<Label>(*this);
}

std::unique_ptr<platform::toolkit::ButtonPeer> Form::CreateButton() {
    return std::make_unique<Button>(*this);
}

void Form::Tab(bool backwards) {
    if (tab_) {
        toolkit_.Reporting([this, backwards] {
            // Control and the toolkit's interface are separate bases of the same object, so the
            // cast goes across at run time. With nothing focused it yields null, which the layer
            // receives as "no control".
            tab_(dynamic_cast<platform::toolkit::ControlPeer*>(focused_), backwards);
        });
    }
}

bool Form::Arrow(platform::toolkit::TArrowKey key) {
    bool taken = false;
    if (arrow_) {
        toolkit_.Reporting([this, key, &taken] {
            taken = arrow_(dynamic_cast<platform::toolkit::ControlPeer*>(focused_), key);
        });
    }
    return taken;
}

// RecordingToolkit

void RecordingToolkit::Initialize(int hintPause, const std::string& title) {
    calls_.push_back({nullptr, "Initialize(" + std::to_string(hintPause) + ", " + title + ")"});
}

std::unique_ptr<platform::toolkit::FormPeer> RecordingToolkit::CreateForm() {
    return std::make_unique<Form>(*this);
}

std::unique_ptr<platform::toolkit::TimerPeer> RecordingToolkit::CreateTimer() {
    return std::make_unique<Timer>(*this);
}

void RecordingToolkit::Run(std::function<void(int code)> ended) {
    calls_.push_back({nullptr, "Run"});
    // A code left by an earlier Quit must not end this run.
    quitCode_.reset();
    ended_ = std::move(ended);
    if (loop_ == Loop::Host) {
        return;
    }
    PlayOnce(whileRunning_);
    if (!quitCode_) {
        throw std::logic_error("the message loop would run for ever: nothing called Quit");
    }
    // The callback is taken out before it is called, so a run ends once.
    std::exchange(ended_, nullptr)(*quitCode_);
}

// Only notes the code. Run or Reporting ends the loop later, so the handler that called Quit
// finishes first.
void RecordingToolkit::Quit(int code) {
    calls_.push_back({nullptr, "Quit(" + std::to_string(code) + ")"});
    quitCode_ = code;
}

void RecordingToolkit::Reporting(const std::function<void()>& report) {
    // Reports may nest nine deep; the tenth throws, which turns an endless exchange into a failed
    // test and not a stack overflow.
    if (reportDepth_ > 8) {
        throw std::logic_error("every report makes another: the layer and the toolkit go round");
    }
    // Lowers the depth even when the report throws, so later reports still count from the right
    // level.
    struct Nested {
        int& depth;
        ~Nested() { --depth; }
    };
    {
        Nested nested{++reportDepth_};
        report();
    }
    // Checked after the inner block has lowered the depth, so a Quit in a nested report waits for
    // the outermost one to return.
    if (reportDepth_ == 0 && loop_ == Loop::Host && quitCode_ && ended_) {
        std::exchange(ended_, nullptr)(*quitCode_);
    }
}

void RecordingToolkit::Finalize() {
    calls_.push_back({nullptr, "Finalize"});
}

void RecordingToolkit::ShowError(platform::toolkit::FormPeer* owner, const std::string& title,
                                 const std::string& text, std::function<void()> closed) {
    // A null owner stays null through the cast and is recorded as an empty name.
    const auto* form = dynamic_cast<const Form*>(owner);
    const std::string ownerName = form != nullptr ? form->Name() : std::string();
    calls_.push_back({nullptr, "ShowError(" + ownerName + ")"});
    errors_.push_back({ownerName, title, text});
    // Stored before the play runs, so the box counts as open during it. If the play closes the box
    // itself, the CloseError below finds nothing left to do.
    closeError_ = std::move(closed);
    if (loop_ == Loop::Host) {
        return;
    }
    PlayOnce(whileError_);
    CloseError();
}

void RecordingToolkit::ShowFatalError(const std::string& title, const std::string& text) {
    calls_.push_back({nullptr, "ShowFatalError"});
    errors_.push_back({std::string(), title, text});
}

void RecordingToolkit::CloseError() {
    PlayOnce(closeError_);
}

std::vector<std::string> RecordingToolkit::Calls() const {
    std::vector<std::string> shown;
    for (const Call& call : calls_) {
        shown.push_back(call.peer != nullptr ? *call.peer + "." + call.call : call.call);
    }
    return shown;
}

// Matches the names as they are now, so calls made before the naming are found too, and so are
// those of destroyed peers.
std::vector<std::string> RecordingToolkit::CallsOf(const std::string& name) const {
    std::vector<std::string> shown;
    for (const Call& call : calls_) {
        if (call.peer != nullptr && *call.peer == name) {
            shown.push_back(call.call);
        }
    }
    return shown;
}

void RecordingToolkit::Clear() {
    calls_.clear();
    errors_.clear();
}

// The list of live peers and the running number are kept: peers remove themselves when destroyed.
void RecordingToolkit::Reset() {
    Clear();
    loop_ = Loop::Own;
    ended_ = nullptr;
    quitCode_.reset();
    closeError_ = nullptr;
    whileError_ = nullptr;
    whileRunning_ = nullptr;
}

} // namespace recording

namespace platform {

// The test framework finds these printers through the namespace of the argument's type, so each
// must stay in the namespace of what it prints.
void PrintTo(const TFont& font, std::ostream* out) {
    *out << font.Name << " " << font.Height << (font.Bold ? " bold" : "");
}

} // namespace platform

namespace platform::toolkit {

namespace {

const char* ColorName(TColor color) {
    switch (color) {
    case TColor::clBtnFace:
        return "clBtnFace";
    case TColor::clWindow:
        return "clWindow";
    case TColor::clWindowText:
        return "clWindowText";
    }
    return "?";
}

// No font means that the toolkit's own is used, and the message says so.
void PrintFont(const std::optional<TFont>& font, std::ostream* out) {
    if (font) {
        PrintTo(*font, out);
    } else {
        *out << "the toolkit's";
    }
}

} // namespace

void PrintTo(const TRect& rect, std::ostream* out) {
    *out << "{" << rect.Left << ", " << rect.Top << ", " << rect.Width << " x " << rect.Height
         << "}";
}

void PrintTo(const ControlState& state, std::ostream* out) {
    *out << state.Name << " at ";
    PrintTo(state.Bounds, out);
    *out << ", font ";
    PrintFont(state.Font, out);
    *out << ", hint \"" << state.Hint << "\" hidden after " << state.HintHidePause
         << " ms, accessible \"" << state.AccessibleName << "\" / \"" << state.AccessibleDescription
         << "\", " << (state.TabStop ? "a tab stop" : "no tab stop") << ", MaxLength "
         << state.MaxLength << ", row " << state.Row << ", read " << state.ReadingIndex
         << (state.Live ? ", live" : "");
}

void PrintTo(const FormState& state, std::ostream* out) {
    *out << state.Name << " \"" << state.Caption << "\" at " << state.Left << ", " << state.Top
         << ", client " << state.ClientWidth << " x " << state.ClientHeight << ", "
         << ColorName(state.Color) << ", font ";
    PrintFont(state.Font, out);
    *out << (state.FixedSize ? ", fixed size" : ", sizeable")
         << (state.CaptionButtons ? ", caption buttons" : ", no caption buttons");
}

} // namespace platform::toolkit

namespace recording {

void PrintTo(const ErrorBox& box, std::ostream* out) {
    *out << "box over \"" << box.owner << "\" titled \"" << box.title << "\": \"" << box.text
         << "\"";
}

void PrintTo(RecordingToolkit::Loop loop, std::ostream* out) {
    *out << (loop == RecordingToolkit::Loop::Own ? "the toolkit's own loop" : "the host's loop");
}

} // namespace recording
