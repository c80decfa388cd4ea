// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The browser toolkit beneath the component layer: each peer is a DOM element of the page (or an
// interval timer), made and changed by WebToolkit.js, which the peer knows by its number. The
// page's event loop is the message loop: it runs on after main, so Run and ShowError return at
// once and report their end through the kd_* exports below.

#include "platform/web/WebSeam.h"
#include "platform/widgets/TextRules.h"
#include "platform/widgets/Toolkit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <emscripten/emscripten.h>

// WebToolkit.js; strings cross to the page as UTF-8 and from it as UTF-16 (as a box holds its
// text), pointers to peers as numbers, a form's and a control's state as one record of
// WebSeam.h, read there by the names it is defined with.
extern "C" {
void kd_initialize(int hintPause);
char16_t* kd_executable_path();
int kd_font_installed(const char* family);
int kd_form_create(void* peer);
void kd_form_apply(int form, const platform::web::seam::FormRecord* state);
void kd_form_set_caption(int form, const char* caption);
void kd_form_set_enabled(int form, int enabled);
void kd_form_show(int form);
int kd_control_create(int form, platform::web::seam::Kind kind, void* peer);
void kd_control_apply(int control, const platform::web::seam::ControlRecord* state);
void kd_control_set_text(int control, const char* text);
void kd_control_focus(int control);
void kd_control_click(int control);
void kd_element_remove(int element);
int kd_timer_create(void* peer);
void kd_timer_start(int timer, int interval);
void kd_timer_stop(int timer);
void kd_timer_remove(int timer);
void kd_show_error(const char* title, const char* text);
void kd_run();
void kd_quit(int code);
void kd_finalize();
}

namespace platform::web {

namespace {

// The handle is the page's number dressed as a pointer, never an address to follow. Going through
// intptr_t first gives the integer a pointer's width.
void* AsHandle(int element) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(element));
}

using seam::Kind;

// An arrow key's seam::Arrow has its TArrowKey's number.
static_assert(
    static_cast<int>(seam::Arrow::ArrowLeft) == static_cast<int>(toolkit::TArrowKey::Left) &&
    static_cast<int>(seam::Arrow::ArrowUp) == static_cast<int>(toolkit::TArrowKey::Up) &&
    static_cast<int>(seam::Arrow::ArrowRight) == static_cast<int>(toolkit::TArrowKey::Right) &&
    static_cast<int>(seam::Arrow::ArrowDown) == static_cast<int>(toolkit::TArrowKey::Down));

// A control's element on its form's client area.
template <class Peer> class WebControl : public Peer {
public:
    // The cast to ControlPeer* matters: the address travels as void*, and the exports turn it back
    // into a ControlPeer* before going down to the concrete class. Both ends must name the same
    // type, or the pointer could be off.
    WebControl(int form, Kind kind)
        : element_(kd_control_create(form, kind, static_cast<toolkit::ControlPeer*>(this))) {}
    // The page knows this object by its raw address, so the element goes when the peer does.
    ~WebControl() override { kd_element_remove(element_); }

    void* Handle() const override { return AsHandle(element_); }
    void Apply(const toolkit::ControlState& state) override {
        const bool hasFont = state.Font.has_value();
        const seam::ControlRecord record{
            state.Name.c_str(),
            state.Bounds.Left,
            state.Bounds.Top,
            state.Bounds.Width,
            state.Bounds.Height,
            hasFont ? state.Font->Name.c_str() : nullptr,
            hasFont ? state.Font->Height : 0,
            hasFont && state.Font->Bold,
            state.Hint.c_str(),
            state.HintHidePause,
            state.AccessibleName.c_str(),
            state.AccessibleDescription.c_str(),
            state.MaxLength,
            state.Row,
            state.ReadingIndex,
            state.Live,
        };
        kd_control_apply(element_, &record);
    }
    void SetFocus() override { kd_control_focus(element_); }
    void SetOnFocus(std::function<void()> focused) override { focused_ = std::move(focused); }
    void Focused() const {
        if (focused_) {
            focused_();
        }
    }

protected:
    // The page's number for the element, fixed at construction; the subclasses use it to set their
    // text.
    int element_;

private:
    std::function<void()> focused_;
};

class WebEdit : public WebControl<toolkit::EditPeer> {
public:
    explicit WebEdit(int form) : WebControl(form, Kind::Edit) {}

    void SetText(const std::string& text) override { kd_control_set_text(element_, text.c_str()); }
    void SetOnChange(std::function<void(std::u16string_view, std::size_t)> changed) override {
        changed_ = std::move(changed);
    }
    // The browser's box keeps its own undo history (its keys, its context menu, a phone's
    // undo): what they make is reported as any change.
    void SetOnUndo(std::function<bool(toolkit::TUndoRequest)> /*undo*/) override {}
    void Changed(std::u16string_view text, std::size_t caret) const {
        if (changed_) {
            changed_(text, caret);
        }
    }

private:
    std::function<void(std::u16string_view, std::size_t)> changed_;
};

class WebLabel : public WebControl<toolkit::LabelPeer> {
public:
    explicit WebLabel(int form) : WebControl(form, Kind::Label) {}

    void SetCaption(const std::string& caption) override {
        kd_control_set_text(element_, caption.c_str());
    }
};

class WebButton : public WebControl<toolkit::ButtonPeer> {
public:
    explicit WebButton(int form) : WebControl(form, Kind::Button) {}

    void SetCaption(const std::string& caption) override {
        kd_control_set_text(element_, caption.c_str());
    }
    void SetOnClick(std::function<void()> clicked) override { clicked_ = std::move(clicked); }
    // Only asks the page to click; the handler runs in Clicked, when the page calls kd_clicked.
    void Click() override { kd_control_click(element_); }
    void Clicked() const {
        if (clicked_) {
            clicked_();
        }
    }

private:
    std::function<void()> clicked_;
};

class WebTimer : public toolkit::TimerPeer {
public:
    // Passed as a WebTimer*, without the step through a base class that controls take, because
    // kd_ticked casts straight back to WebTimer.
    WebTimer() : timer_(kd_timer_create(this)) {}
    ~WebTimer() override { kd_timer_remove(timer_); }

    void* Handle() const override { return AsHandle(timer_); }
    void SetName(const std::string&) override {}
    // The page is never asked for less than 1 ms: 0 or -5 becomes 1, while 25 stays 25.
    void Start(int interval) override { kd_timer_start(timer_, interval < 1 ? 1 : interval); }
    void Stop() override { kd_timer_stop(timer_); }
    void SetOnTimer(std::function<void()> ticked) override { ticked_ = std::move(ticked); }
    void Ticked() const {
        if (ticked_) {
            ticked_();
        }
    }

private:
    int timer_;
    std::function<void()> ticked_;
};

// A role's CSS system colour has the role's number.
static_assert(static_cast<int>(seam::Colour::ButtonFace) == static_cast<int>(TColor::clBtnFace) &&
              static_cast<int>(seam::Colour::Canvas) == static_cast<int>(TColor::clWindow) &&
              static_cast<int>(seam::Colour::CanvasText) == static_cast<int>(TColor::clWindowText));

class WebForm : public toolkit::FormPeer {
public:
    // kd_tab casts this address straight back to WebForm, so it must be passed as exactly that
    // type.
    WebForm() : element_(kd_form_create(this)) {}
    ~WebForm() override { kd_element_remove(element_); }

    void* Handle() const override { return AsHandle(element_); }
    void Apply(const toolkit::FormState& state) override {
        // A page has no screen position: Left and Top stay unused (the page's style places the
        // panel); the caption and the client area's size are the panel's.
        const bool hasFont = state.Font.has_value();
        const seam::FormRecord record{
            state.Caption.c_str(),
            state.ClientWidth,
            state.ClientHeight,
            static_cast<std::int32_t>(state.Color),
            hasFont ? state.Font->Name.c_str() : nullptr,
            hasFont ? state.Font->Height : 0,
            hasFont && state.Font->Bold,
        };
        kd_form_apply(element_, &record);
    }
    void SetCaption(const std::string& caption) override {
        kd_form_set_caption(element_, caption.c_str());
    }
    void SetEnabled(bool enabled) override { kd_form_set_enabled(element_, enabled); }
    void Show() override { kd_form_show(element_); }
    // The page is the window: it is active once the box has gone, and the layer's SetFocus puts
    // the focus back.
    void Activate() override {}
    void SetOnTab(std::function<void(toolkit::ControlPeer*, bool)> tab) override {
        tab_ = std::move(tab);
    }
    void Tab(toolkit::ControlPeer* focused, bool backwards) const {
        if (tab_) {
            tab_(focused, backwards);
        }
    }
    void SetOnClose(std::function<void()> close) override { close_ = std::move(close); }
    void Close() const {
        if (close_) {
            close_();
        }
    }
    void SetOnArrow(std::function<bool(toolkit::ControlPeer*, toolkit::TArrowKey)> arrow) override {
        arrow_ = std::move(arrow);
    }
    bool Arrow(toolkit::ControlPeer* focused, toolkit::TArrowKey key) const {
        return arrow_ && arrow_(focused, key);
    }

    // Edits, labels and buttons are created with the form's number, which tells the page where
    // they belong.
    std::unique_ptr<toolkit::EditPeer> CreateEdit() override {
        return std::make_unique<WebEdit>(element_);
    }
    std::unique_ptr<toolkit::LabelPeer> CreateLabel() override {
        return std::make_unique<WebLabel>(element_);
    }
    std::unique_ptr<toolkit::ButtonPeer> CreateButton() override {
        return std::make_unique<WebButton>(element_);
    }

private:
    int element_;
    std::function<void(toolkit::ControlPeer*, bool)> tab_;
    std::function<void()> close_;
    std::function<bool(toolkit::ControlPeer*, toolkit::TArrowKey)> arrow_;
};

class WebToolkit : public toolkit::Toolkit {
public:
    // The title passed as the second argument is not used here.
    void Initialize(int hintPause, const std::string&) override { kd_initialize(hintPause); }

    std::string ExecutablePath() const override {
        char16_t* path = kd_executable_path();
        std::string result = Utf8FromUtf16(path);
        std::free(path);
        return result;
    }

    bool IsFontInstalled(const std::string& family) override {
        return kd_font_installed(family.c_str()) != 0;
    }
    // The page's own font: it is served with the page, so every browser has it.
    std::string SystemFontFamily() override { return "Roboto Condensed"; }

    std::unique_ptr<toolkit::FormPeer> CreateForm() override { return std::make_unique<WebForm>(); }
    std::unique_ptr<toolkit::TimerPeer> CreateTimer() override {
        return std::make_unique<WebTimer>();
    }

    void Run(std::function<void(int)> ended) override {
        // Stored before kd_run, so the callback is in place whenever the page reports the end.
        ended_ = std::move(ended);
        kd_run();
    }
    // Only passes the request on; the forms are destroyed later, when kd_loop_ended reaches
    // TApplication::Ended through LoopEnded.
    void Quit(int code) override { kd_quit(code); }
    void LoopEnded(int code) {
        // Run from a local, so the callback stays alive even if ended_ is assigned again while it
        // works.
        std::function<void(int)> ended = std::move(ended_);
        if (ended) {
            ended(code);
        }
    }
    void Finalize() override { kd_finalize(); }

    // The owner form is ignored. There is one slot for closed, so a second box opened before the
    // first closes would replace its callback; TApplication::ShowException prevents that by
    // showing one box at a time.
    void ShowError(toolkit::FormPeer*, const std::string& title, const std::string& text,
                   std::function<void()> closed) override {
        closed_ = std::move(closed);
        kd_show_error(title.c_str(), text.c_str());
    }
    // Before the page shows anything: told on the console, where a page's failures go.
    void ShowFatalError(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    void ErrorClosed() {
        // Moved out first, so closed may itself lead to a new ShowError, which fills closed_ again
        // without destroying the function now running.
        std::function<void()> closed = std::move(closed_);
        if (closed) {
            closed();
        }
    }

private:
    std::function<void(int)> ended_;
    std::function<void()> closed_;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
// Toolkit::Current and the exports share this one object.
WebToolkit& Instance() {
    static WebToolkit toolkit;
    return toolkit;
}

} // namespace

} // namespace platform::web

namespace platform::toolkit {

Toolkit& Current() {
    return web::Instance();
}

} // namespace platform::toolkit

// What the page reports, called by WebToolkit.js with the numbers the peers gave it.
namespace {

// Retraces the cast made in WebControl's constructor. Nothing checks the type: peer must be a
// living control of class Peer, so each export has to be called only for its own kind of control.
template <class Peer> const Peer& Control(void* peer) {
    return static_cast<const Peer&>(*static_cast<platform::toolkit::ControlPeer*>(peer));
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kd_changed(void* edit, const char16_t* text, int length, int caret) {
    Control<platform::web::WebEdit>(edit).Changed(
        std::u16string_view(text, static_cast<std::size_t>(length)),
        static_cast<std::size_t>(caret));
}

EMSCRIPTEN_KEEPALIVE void kd_clicked(void* button) {
    Control<platform::web::WebButton>(button).Clicked();
}

EMSCRIPTEN_KEEPALIVE void kd_ticked(void* timer) {
    static_cast<platform::web::WebTimer*>(timer)->Ticked();
}

// kind as kd_control_create's: labels take no focus.
EMSCRIPTEN_KEEPALIVE void kd_focused(void* control, platform::web::seam::Kind kind) {
    if (kind == platform::web::seam::Kind::Edit) {
        Control<platform::web::WebEdit>(control).Focused();
    } else if (kind == platform::web::seam::Kind::Button) {
        Control<platform::web::WebButton>(control).Focused();
    }
}

EMSCRIPTEN_KEEPALIVE void kd_close(void* form) {
    static_cast<platform::web::WebForm*>(form)->Close();
}

// form and focused come back through different types, WebForm and ControlPeer, matching how each
// was handed out.
EMSCRIPTEN_KEEPALIVE void kd_tab(void* form, void* focused, int backwards) {
    static_cast<platform::web::WebForm*>(form)->Tab(
        static_cast<platform::toolkit::ControlPeer*>(focused), backwards != 0);
}

// 1 when the layer took the key.
EMSCRIPTEN_KEEPALIVE int kd_arrow(void* form, void* focused, platform::web::seam::Arrow arrow) {
    return static_cast<platform::web::WebForm*>(form)->Arrow(
               static_cast<platform::toolkit::ControlPeer*>(focused),
               static_cast<platform::toolkit::TArrowKey>(arrow))
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void kd_error_closed() {
    platform::web::Instance().ErrorClosed();
}

// Ends the program's run: the code goes on to the callback given to Run, which destroys the forms
// and finalizes the toolkit.
EMSCRIPTEN_KEEPALIVE void kd_loop_ended(int code) {
    platform::web::Instance().LoopEnded(code);
}
}
