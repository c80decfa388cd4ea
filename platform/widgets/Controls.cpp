// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/Controls.h"

#include "platform/widgets/StoredValue.h"

namespace platform {

TControl::TControl(std::unique_ptr<toolkit::ControlPeer> peer) : peer_(std::move(peer)) {}

bool TControl::SetProperty(const std::string& name, const TStoredValue& value) {
    toolkit::TRect bounds = peer_->Bounds();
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
        return true;
    } else if (name == "ParentFont") {
        parentFont_ = value.Bool();
        return true;
    } else if (name == "Hint") {
        hint_ = value.String();
        return true;
    } else if (name == "ShowHint") {
        showHint_ = value.Bool();
        return true;
    } else if (name == "ParentShowHint") {
        parentShowHint_ = value.Bool();
        return true;
    } else if (name == "AccessibleName") {
        peer_->SetAccessibleName(value.String());
        return true;
    } else if (name == "AccessibleDescription") {
        peer_->SetAccessibleDescription(value.String());
        return true;
    } else {
        return false;
    }
    peer_->SetBounds(bounds);
    return true;
}

void TControl::Loaded() {
    const bool parentFont = parentFont_.value_or(!font_.has_value());
    peer_->SetFont(parentFont || !font_ ? nullptr : &*font_);
    // The form shows no hints, so a control that takes the form's setting shows none.
    const bool parentShowHint = parentShowHint_.value_or(!showHint_.has_value());
    const bool shown = !parentShowHint && showHint_.value_or(false);
    peer_->SetHint(shown ? hint_ : std::string(), HintHidePause);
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

void TWinControl::Loaded() {
    TControl::Loaded();
    Peer().SetTabStop(tabStop_);
}

} // namespace platform
