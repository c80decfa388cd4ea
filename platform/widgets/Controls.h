// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/Classes.h"
#include "platform/widgets/Toolkit.h"

#include <memory>
#include <optional>

namespace platform {

// Every control's place, size, font, hint and the name and description that assistive
// technologies read. Font / ParentFont and ShowHint / ParentShowHint are settled once all
// stored properties are read, whatever their order: a stored Parent... value wins, otherwise a
// stored Font or ShowHint means the control's own.
class TControl : public TComponent {
public:
    explicit TControl(std::unique_ptr<toolkit::ControlPeer> peer);

    void* Handle() const override { return peer_->Handle(); }
    toolkit::ControlPeer& Peer() const { return *peer_; }

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    void Loaded() override;

    static constexpr int HintHidePause = 2500; // ms

protected:
    void NameChanged() override { peer_->SetName(Name()); }

private:
    std::unique_ptr<toolkit::ControlPeer> peer_;
    std::optional<TFont> font_;
    std::optional<bool> parentFont_;
    std::string hint_;
    std::optional<bool> showHint_;
    std::optional<bool> parentShowHint_;
};

// A control that can take the keyboard focus.
class TWinControl : public TControl {
public:
    using TControl::TControl;

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    void Loaded() override;

    int TabOrder() const { return tabOrder_; }
    bool TabStop() const { return tabStop_; }

private:
    int tabOrder_ = 0;
    bool tabStop_ = true;
};

} // namespace platform
