// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/StdCtrls.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StoredValue.h"
#include "platform/widgets/TextRules.h"

#include <optional>
#include <utility>

namespace platform {

// TEdit

TEdit::TEdit(TForm& owner)
    : TWinControl(owner, owner.Peer().CreateEdit()),
      peer_(static_cast<toolkit::EditPeer&>(Peer())) {
    peer_.SetOnChange(
        [this](std::u16string_view text, std::size_t caret) { Changed(text, caret); });
    peer_.SetOnUndo([this](toolkit::TUndoRequest request) { return Requested(request); });
}

void TEdit::Changed(std::u16string_view reported, std::size_t caret) {
    if (showing_) {
        return;
    }
    const std::string text = Utf8FromUtf16(reported);
    const std::string was = text_;
    text_ = ChangedText(text_, reported, caret, maxLength_);
    history_.Changed(was, text_);
    if (text_ != text) {
        peer_.SetText(text_);
    }
}

bool TEdit::Requested(toolkit::TUndoRequest request) {
    switch (request) {
    case toolkit::TUndoRequest::CanUndo:
        return CanUndo();
    case toolkit::TUndoRequest::Undo:
        return Undo();
    case toolkit::TUndoRequest::CanRedo:
        return CanRedo();
    case toolkit::TUndoRequest::Redo:
        return Redo();
    }
    return false;
}

bool TEdit::Undo() {
    const std::optional<std::string> text = history_.Undo(text_);
    if (text) {
        Show(*text);
    }
    return text.has_value();
}

bool TEdit::Redo() {
    const std::optional<std::string> text = history_.Redo(text_);
    if (text) {
        Show(*text);
    }
    return text.has_value();
}

void TEdit::Show(const std::string& text) {
    // A text of the history was kept by these rules already; held to them again all the same.
    text_ = EditText(text, maxLength_);
    const bool nested = std::exchange(showing_, true);
    peer_.SetText(text_);
    showing_ = nested;
}

void TEdit::SetText(const std::string& text) {
    if (!IsLoaded()) {
        storedText_ = text; // kept to the limit once it is known
        return;
    }
    history_.Clear();
    Show(text);
}

bool TEdit::SetProperty(const std::string& name, const TStoredValue& value) {
    if (name == "Text") {
        storedText_ = value.String();
    } else if (name == "MaxLength") {
        const int length = value.Int();
        if (length < 0) {
            throw Exception(std::to_string(length) + " is no length");
        }
        maxLength_ = length;
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

void TEdit::Settle(toolkit::ControlState& state) {
    TWinControl::Settle(state);
    state.MaxLength = maxLength_;
    // The limit first, so the stored text is kept to it whichever came first.
    text_ = EditText(storedText_, maxLength_);
    storedText_.clear();
}

// TLabel

TLabel::TLabel(TForm& owner)
    : TControl(owner, owner.Peer().CreateLabel()), peer_(static_cast<toolkit::LabelPeer&>(Peer())) {
}

void TLabel::SetCaption(const std::string& caption) {
    // The timer sets the same caption ten times a second: that must cost nothing. A live label's
    // repeat is news (the same total rolled again).
    if (caption == caption_ && !live_) {
        return;
    }
    caption_ = caption;
    if (IsLoaded()) {
        Populate();
    }
}

void TLabel::Populate() {
    peer_.SetCaption(OneLineText(caption_));
}

bool TLabel::SetProperty(const std::string& name, const TStoredValue& value) {
    if (name == "Caption") {
        SetCaption(value.String());
        return true;
    }
    if (name == "AccessibleLive") {
        live_ = value.Bool();
        return true;
    }
    return TControl::SetProperty(name, value);
}

// TButton

TButton::TButton(TForm& owner)
    : TWinControl(owner, owner.Peer().CreateButton()),
      peer_(static_cast<toolkit::ButtonPeer&>(Peer())) {
    peer_.SetOnClick([this] { Pressed(); });
}

void TButton::Pressed() {
    // Whatever route a press takes (a message posted from outside, assistive technology), it
    // gets no further than a click would while the form is disabled.
    if (Owner().Enabled()) {
        Dispatch(onClick_);
    }
}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (IsLoaded()) {
        Populate();
    }
}

bool TButton::SetProperty(const std::string& name, const TStoredValue& value) {
    if (name == "Caption") {
        SetCaption(value.String());
    } else if (name == "OnClick") {
        SetOnClick(value.Handler());
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

} // namespace platform
