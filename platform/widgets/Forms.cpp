// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/Forms.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/ApplicationTexts.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/LayoutReader.h"
#include "platform/widgets/StoredValue.h"
#include "platform/widgets/TabOrder.h"

#include <algorithm>

namespace platform {

namespace {

TApplication application;

std::vector<TForm*>& LiveForms() {
    static std::vector<TForm*> forms;
    return forms;
}

} // namespace

TApplication* Application = &application;

// TForm

TForm::TForm() : peer_(toolkit::Current().CreateForm()) {
    LiveForms().push_back(this);
    peer_->SetOnTab(
        [this](toolkit::ControlPeer* focused, bool backwards) { Tab(focused, backwards); });
    peer_->SetOnClose([this] { Application->CloseRequested(*this); });
    peer_->SetOnArrow([this](toolkit::ControlPeer* focused, toolkit::TArrowKey key) {
        return Arrow(focused, key);
    });
}

TForm::~TForm() {
    std::erase(LiveForms(), this);
}

const std::vector<TForm*>& TForm::Forms() {
    return LiveForms();
}

void TForm::SetCaption(const std::string& caption) {
    state_.Caption = caption;
    if (loaded_) {
        peer_->SetCaption(caption);
    }
}

bool TForm::Enabled() const {
    return enabled_ && !Application->ShowingError();
}

void TForm::SetEnabled(bool enabled) {
    enabled_ = enabled;
    ShowEnabled();
}

void TForm::ShowEnabled() {
    if (const bool shown = Enabled(); shown != shownEnabled_) {
        shownEnabled_ = shown;
        peer_->SetEnabled(shown);
    }
}

void TForm::Show() {
    shown_ = true;
    peer_->Show();
}

void TForm::GiveFocusBack() {
    if (!shown_ || !Enabled()) {
        return;
    }
    peer_->Activate();
    if (activeControl_ != nullptr) {
        activeControl_->SetFocus();
    }
}

void TForm::ReadLayout(std::string_view text, const std::string& source) {
    try {
        layout::Read(*this, text);
    } catch (const Exception& error) {
        throw Exception("Layout " + source + ": " + error.Message());
    }
}

bool TForm::SetProperty(const std::string& name, const TStoredValue& value) {
    if (name == "Caption") {
        SetCaption(value.String());
    } else if (name == "Left") {
        state_.Left = value.Int();
    } else if (name == "Top") {
        state_.Top = value.Int();
    } else if (name == "ClientWidth") {
        state_.ClientWidth = value.Int();
    } else if (name == "ClientHeight") {
        state_.ClientHeight = value.Int();
    } else if (name == "BorderStyle") {
        const std::string style = value.String();
        if (style != "bsSingle") {
            throw Exception("unknown border style '" + style + "'");
        }
        state_.FixedSize = true;
    } else if (name == "BorderIcons") {
        const std::vector<std::string> icons = value.Strings();
        if (!icons.empty()) {
            throw Exception("unknown border icon '" + icons.front() + "'");
        }
        state_.CaptionButtons = false;
    } else if (name == "Color") {
        state_.Color = value.Color();
    } else if (name == "Font") {
        font_ = value.Font();
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // Designed at 96 dpi, which is what the toolkit's device-independent pixels are.
        value.Int();
    } else {
        return false;
    }
    return true;
}

void TForm::Loaded() {
    // The controls have their state by now: the form's font reaches none of them.
    state_.Font = font_ ? std::optional<TFont>(ResolvedFont(*font_)) : std::nullopt;
    peer_->Apply(state_);
    loaded_ = true;
    if (TWinControl* first = FirstTabStop(TabOrdered(components_))) {
        first->SetFocus();
    }
}

void TForm::Tab(toolkit::ControlPeer* focused, bool backwards) {
    const std::vector<TWinControl*> ordered = TabOrdered(components_);
    const auto at = std::find_if(ordered.begin(), ordered.end(), [focused](TWinControl* control) {
        return &control->Peer() == focused;
    });
    if (TWinControl* next = NextTabStop(ordered, at != ordered.end() ? *at : nullptr, backwards)) {
        next->SetFocus();
    }
}

bool TForm::Arrow(toolkit::ControlPeer* focused, toolkit::TArrowKey key) {
    for (const std::unique_ptr<TComponent>& component : components_) {
        const auto* control = dynamic_cast<const TWinControl*>(component.get());
        if (control != nullptr && &control->Peer() == focused) {
            if (!control->ArrowsMoveFocus()) {
                return false;
            }
            Tab(focused, key == toolkit::TArrowKey::Left || key == toolkit::TArrowKey::Up);
            return true;
        }
    }
    return false;
}

// TApplication

TApplication::~TApplication() {
    // Run destroys the forms. Those still here outlived main, and the toolkit beneath them may
    // be gone by now: they are left to the process's end.
    for (auto& form : forms_) {
        static_cast<void>(form.first.release());
    }
}

void TApplication::Initialize() {
    toolkit::Current().Initialize(HintPause, Title());
}

void TApplication::AddForm(std::unique_ptr<TForm> form, std::function<void()> forget) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
    }
    forms_.emplace_back(std::move(form), std::move(forget));
}

void TApplication::CreateFormFailed() {
    // Nothing runs without a form: what Initialize started ends here, not in a leak.
    if (forms_.empty()) {
        toolkit::Current().Finalize();
    }
}

int TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    toolkit::Current().Run([this](int code) { Ended(code); });
    return exitCode_;
}

void TApplication::Ended(int code) {
    exitCode_ = code;
    while (!forms_.empty()) {
        forms_.back().first.reset();
        forms_.back().second();
        forms_.pop_back();
    }
    mainForm_ = nullptr;
    toolkit::Current().Finalize();
}

void TApplication::Terminate() {
    // No termination callbacks are registered: the loop is asked to end at once.
    toolkit::Current().Quit(0);
}

std::string TApplication::Title() const {
    return ApplicationTitle(toolkit::Current().ExecutablePath());
}

void TApplication::ShowFatalException(const std::exception& error) {
    toolkit::Current().ShowFatalError(Title(), ReportText(error));
}

TForm* TApplication::ErrorOwner() const {
    return mainForm_ != nullptr     ? mainForm_
           : TForm::Forms().empty() ? nullptr
                                    : TForm::Forms().back();
}

void TApplication::ShowException(const std::exception& error) {
    if (OnException) {
        OnException(error);
        return;
    }
    // One box at a time: nothing stacks boxes, whatever reaches a handler while one is open.
    if (showingError_) {
        return;
    }
    // While the box is open every form shows itself disabled, whatever its own state; the box
    // changes none of them.
    showingError_ = true;
    for (TForm* form : TForm::Forms()) {
        form->ShowEnabled();
    }
    TForm* owner = ErrorOwner();
    toolkit::Current().ShowError(owner != nullptr ? &owner->Peer() : nullptr, Title(),
                                 ReportText(error), [this] { ErrorClosed(); });
}

void TApplication::ErrorClosed() {
    showingError_ = false;
    // Each form as its own state says: one that the program disabled stays disabled.
    for (TForm* form : TForm::Forms()) {
        form->ShowEnabled();
    }
    if (TForm* owner = ErrorOwner()) {
        owner->GiveFocusBack();
    }
}

void TApplication::CloseRequested(const TForm& form) {
    // Closing the window is "Kilép" by other means, exit code 0. A form that takes no input
    // refuses it, as it refuses a press: the error box is answered first.
    if (&form == mainForm_ && form.Enabled()) {
        Terminate();
    }
}

} // namespace platform
