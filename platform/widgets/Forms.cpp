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
}

TForm::~TForm() {
    std::erase(LiveForms(), this);
}

const std::vector<TForm*>& TForm::Forms() {
    return LiveForms();
}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    peer_->SetCaption(caption);
}

void TForm::SetEnabled(bool enabled) {
    enabled_ = enabled;
    peer_->SetEnabled(enabled);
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
    } else if (name == "Left" || name == "Top") {
        (name == "Left" ? left_ : top_) = value.Int();
        peer_->SetPosition(left_, top_);
    } else if (name == "ClientWidth" || name == "ClientHeight") {
        (name == "ClientWidth" ? clientWidth_ : clientHeight_) = value.Int();
        peer_->SetClientSize(clientWidth_, clientHeight_);
    } else if (name == "BorderStyle") {
        const std::string style = value.String();
        if (style != "bsSingle") {
            throw Exception("unknown border style '" + style + "'");
        }
        fixedSize_ = true;
    } else if (name == "BorderIcons") {
        const std::vector<std::string> icons = value.Strings();
        if (!icons.empty()) {
            throw Exception("unknown border icon '" + icons.front() + "'");
        }
        captionButtons_ = false;
    } else if (name == "Color") {
        peer_->SetColor(value.Color());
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
    // Applied last: an edit box lays out its text in its parent's font as it is created, which
    // would load a font that no control of the form draws with.
    if (font_) {
        peer_->SetFont(*font_);
    }
    peer_->SetFrame(fixedSize_, captionButtons_);
    std::vector<TWinControl*> controls;
    for (const std::unique_ptr<TComponent>& component : components_) {
        if (auto* control = dynamic_cast<TWinControl*>(component.get())) {
            controls.push_back(control);
        }
    }
    ChainTabOrder(*peer_, std::move(controls));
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
    const int code = toolkit::Current().Run();
    while (!forms_.empty()) {
        forms_.back().first.reset();
        forms_.back().second();
        forms_.pop_back();
    }
    mainForm_ = nullptr;
    toolkit::Current().Finalize();
    return code;
}

void TApplication::Terminate() {
    // No termination callbacks are registered: the loop is asked to end at once.
    toolkit::Current().Quit(0);
}

std::string TApplication::Title() const {
    return ApplicationTitle(toolkit::Current().ExecutablePath());
}

void TApplication::ShowException(const std::exception& error) {
    if (OnException) {
        OnException(error);
        return;
    }
    // Every form is disabled while the box is open, also to assistive technologies, and
    // enabled again however the box ends.
    struct Disabled {
        std::vector<TForm*> forms;
        ~Disabled() {
            for (TForm* form : forms) {
                form->SetEnabled(true);
            }
        }
    } disabled;
    for (TForm* form : TForm::Forms()) {
        if (form->Enabled()) {
            form->SetEnabled(false);
            disabled.forms.push_back(form);
        }
    }
    TForm* owner = mainForm_ != nullptr     ? mainForm_
                   : TForm::Forms().empty() ? nullptr
                                            : TForm::Forms().back();
    toolkit::Current().ShowError(owner != nullptr ? &owner->Peer() : nullptr, Title(),
                                 ReportText(error));
}

} // namespace platform
