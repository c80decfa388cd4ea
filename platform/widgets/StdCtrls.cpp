// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/StdCtrls.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StoredValue.h"
#include "platform/widgets/TextRules.h"

namespace platform {

// TEdit

TEdit::TEdit(TForm& owner)
    : TWinControl(owner.Peer().CreateEdit()), peer_(static_cast<toolkit::EditPeer&>(Peer())) {
    // Every change the box reports is held to the rules; the box is given back what is kept.
    peer_.SetOnChange([this](const std::string& text) {
        text_ = EditText(text, maxLength_);
        if (text_ != text) {
            peer_.SetText(text_);
        }
    });
}

void TEdit::SetText(const std::string& text) {
    peer_.SetText(EditText(text, maxLength_));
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

void TEdit::Loaded() {
    TWinControl::Loaded();
    // The limit first, so the stored text is kept to it whichever came first.
    peer_.SetMaxLength(maxLength_);
    if (storedText_) {
        SetText(*storedText_);
        storedText_.reset();
    }
}

// TLabel

TLabel::TLabel(TForm& owner)
    : TControl(owner.Peer().CreateLabel()), peer_(static_cast<toolkit::LabelPeer&>(Peer())) {}

void TLabel::SetCaption(const std::string& caption) {
    // The timer sets the same caption ten times a second: that must cost nothing.
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    peer_.SetCaption(OneLineText(caption_));
    if (loaded_) {
        peer_.AdjustSize();
    }
}

bool TLabel::SetProperty(const std::string& name, const TStoredValue& value) {
    if (name == "Caption") {
        SetCaption(value.String());
        return true;
    }
    return TControl::SetProperty(name, value);
}

void TLabel::Loaded() {
    TControl::Loaded();
    loaded_ = true;
    peer_.AdjustSize();
}

// TButton

TButton::TButton(TForm& owner)
    : TWinControl(owner.Peer().CreateButton()), peer_(static_cast<toolkit::ButtonPeer&>(Peer())) {
    peer_.SetOnClick([this] { Dispatch(onClick_); });
}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    peer_.SetCaption(caption);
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
