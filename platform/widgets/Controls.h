// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/Classes.h"
#include "platform/widgets/ReadingOrder.h"
#include "platform/widgets/Toolkit.h"

#include <memory>
#include <optional>

namespace platform {

class TForm;

// Every control's place, size, font, hint and the name and description that assistive
// technologies read. The stored properties are kept as they come; once all are read (Loaded)
// they are settled and the peer is handed the state whole, once. Font / ParentFont and
// ShowHint / ParentShowHint are settled whatever their order: a stored Parent... value wins,
// otherwise a stored Font or ShowHint means the control's own.
class TControl : public TComponent {
public:
    TControl(TForm& owner, std::unique_ptr<toolkit::ControlPeer> peer);

    void* Handle() const override { return peer_->Handle(); }
    toolkit::ControlPeer& Peer() const { return *peer_; }
    TForm& Owner() const { return owner_; }
    // What the peer was handed, or will be when the layout is read.
    const toolkit::ControlState& State() const { return state_; }
    bool IsLoaded() const { return loaded_; }

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    // Where the control reads among its form's controls; set before Loaded.
    void SetReadingPlace(const TReadingPlace& place);
    // Settles the state, hands it to the peer, then the control's text.
    void Loaded() final;

    static constexpr int HintHidePause = 2500; // ms

protected:
    void NameChanged() override { state_.Name = Name(); }
    // What a kind of control adds to the settled state.
    virtual void Settle(toolkit::ControlState& /*state*/) {}
    // Gives the peer the control's text, once it has its state.
    virtual void Populate() {}

private:
    TForm& owner_;
    std::unique_ptr<toolkit::ControlPeer> peer_;
    toolkit::ControlState state_;
    std::optional<TFont> font_;
    std::optional<bool> parentFont_;
    std::string hint_;
    std::optional<bool> showHint_;
    std::optional<bool> parentShowHint_;
    bool loaded_ = false;
};

// A control that can take the keyboard focus; its form knows which one has it.
class TWinControl : public TControl {
public:
    TWinControl(TForm& owner, std::unique_ptr<toolkit::ControlPeer> peer);
    ~TWinControl() override;

    bool SetProperty(const std::string& name, const TStoredValue& value) override;

    int TabOrder() const { return tabOrder_; }
    bool TabStop() const { return tabStop_; }
    // The form's active control from now on; the peer takes the focus.
    void SetFocus();
    // Whether the arrow keys on the control walk the tab stops, as Tab and Shift+Tab do; a
    // control that keeps them has them as its own (a box moves its caret).
    virtual bool ArrowsMoveFocus() const { return false; }

protected:
    void Settle(toolkit::ControlState& state) override { state.TabStop = tabStop_; }
    // Called whenever the control has taken the focus, after the form knows it.
    virtual void DoEnter() {}

private:
    int tabOrder_ = 0;
    bool tabStop_ = true;
};

} // namespace platform
