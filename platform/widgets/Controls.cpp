// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/Controls.h"

#include "platform/widgets/Forms.h"
#include "platform/widgets/StoredValue.h"

namespace platform {

// Collects a control's stored properties, then passes them to its peer. SetProperty only records
// values; Loaded works out the font and hint, lets the subclass add its part through Settle,
// applies the state and calls Populate. TWinControl takes the two focus properties itself and
// leaves other names to TControl.
TControl::TControl(TForm& owner, std::unique_ptr<toolkit::ControlPeer> peer)
    : owner_(owner), peer_(std::move(peer)) {}

bool TControl::SetProperty(const std::string& name, const TStoredValue& value) {
    toolkit::TRect& bounds = state_.Bounds;
    if (name == "Left") {
        bounds.Left = value.Int();
    } else if (name == "Top") {
        bounds.Top = value.Int();
    } else if (name == "Width") {
        bounds.Width = value.Int();
    } else if (name == "Height") {
        bounds.Height = value.Int();
    } else if (name == "Font") {
        font_ = value.Font();
    } else if (name == "ParentFont") {
        parentFont_ = value.Bool();
    } else if (name == "Hint") {
        hint_ = value.String();
    } else if (name == "ShowHint") {
        showHint_ = value.Bool();
    } else if (name == "ParentShowHint") {
        parentShowHint_ = value.Bool();
    } else if (name == "AccessibleName") {
        state_.AccessibleName = value.String();
    } else if (name == "AccessibleDescription") {
        state_.AccessibleDescription = value.String();
    } else {
        return false;
    }
    return true;
}

void TControl::SetReadingPlace(const TReadingPlace& place) {
    state_.Row = place.Row;
    state_.ReadingIndex = place.Index;
}

void TControl::Loaded() {
    // Without a stored ParentFont, the presence of a Font decides: Font alone gives false, neither
    // gives true.
    const bool parentFont = parentFont_.value_or(!font_.has_value());
    // ParentFont false with no Font stored still falls back to the form's font, as the control has
    // none of its own.
    const std::optional<TFont>& font = parentFont || !font_ ? owner_.Font() : font_;
    state_.Font = font ? std::optional<TFont>(ResolvedFont(*font)) : std::nullopt;
    // The form shows no hints, so a control that takes the form's setting shows none.
    const bool parentShowHint = parentShowHint_.value_or(!showHint_.has_value());
    const bool shown = !parentShowHint && showHint_.value_or(false);
    state_.Hint = shown ? hint_ : std::string();
    state_.HintHidePause = HintHidePause;
    // Must run before Apply, or the peer would miss what the subclass adds, such as TabStop.
    Settle(state_);
    peer_->Apply(state_);
    // Set before Populate, so IsLoaded() is already true there.
    loaded_ = true;
    Populate();
}

TWinControl::TWinControl(TForm& owner, std::unique_ptr<toolkit::ControlPeer> peer)
    : TControl(owner, std::move(peer)) {
    Peer().SetOnFocus([this] {
        Owner().activeControl_ = this;
        DoEnter();
    });
}

TWinControl::~TWinControl() {
    Peer().SetOnFocus(nullptr);
    if (Owner().activeControl_ == this) {
        Owner().activeControl_ = nullptr;
    }
}

void TWinControl::SetFocus() {
    Owner().activeControl_ = this;
    Peer().SetFocus();
}

bool TWinControl::SetProperty(const std::string& name, const TStoredValue& value) {
    if (name == "TabOrder") {
        tabOrder_ = value.Int();
    } else if (name == "TabStop") {
        tabStop_ = value.Bool();
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

} // namespace platform
