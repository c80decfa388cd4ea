// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/ExtCtrls.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/StoredValue.h"

namespace platform {

// Keeps a toolkit timer in step with three properties. The setters store their value and end in
// Update, which does nothing until Loaded, so the order in which a layout sets them does not
// matter. A tick goes through Dispatch to whichever handler is set at that moment.
TTimer::TTimer(TForm&) : peer_(toolkit::Current().CreateTimer()) {
    peer_->SetOnTimer([this] { Dispatch(onTimer_); });
}

void TTimer::SetInterval(int interval) {
    // Refused before anything is stored, so the old interval stays; 0 is accepted and makes Update
    // stop the timer.
    if (interval < 0) {
        throw Exception(std::to_string(interval) + " is no interval");
    }
    interval_ = interval;
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

void TTimer::Loaded() {
    peer_->SetName(Name());
    loaded_ = true;
    Update();
}

void TTimer::Update() {
    if (!loaded_) {
        return;
    }
    // Start is called again on each change, even for a running timer, with the interval now in
    // force.
    if (interval_ > 0 && enabled_ && onTimer_) {
        peer_->Start(interval_);
    } else {
        peer_->Stop();
    }
}

bool TTimer::SetProperty(const std::string& name, const TStoredValue& value) {
    if (name == "Interval") {
        SetInterval(value.Int());
    } else if (name == "Enabled") {
        SetEnabled(value.Bool());
    } else if (name == "OnTimer") {
        SetOnTimer(value.Handler());
    } else {
        return false;
    }
    return true;
}

} // namespace platform
