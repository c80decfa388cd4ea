#include "platform/widgets/StdCtrls.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StoredValue.h"

#include <algorithm>

namespace platform {

std::string FitLength(const std::string& text, int maxLength) {
    if (maxLength <= 0) {
        return text;
    }
    std::size_t end = 0;
    int units = 0;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const int needed = bytes == 4 ? 2 : 1; // beyond the Basic Multilingual Plane: a pair
        if (units + needed > maxLength) {
            break;
        }
        units += needed;
        end = std::min(text.size(), end + bytes);
    }
    return text.substr(0, end);
}

// TEdit

TEdit::TEdit(TForm& owner)
    : TWinControl(owner.Peer().CreateEdit()), peer_(static_cast<toolkit::EditPeer&>(Peer())) {
    peer_.SetOnChange([this](const std::string& text) { text_ = text; });
}

void TEdit::SetText(const std::string& text) {
    peer_.SetText(FitLength(text, maxLength_));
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
    peer_.SetCaption(caption_);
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
