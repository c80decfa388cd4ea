// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/Classes.h"
#include "platform/widgets/Toolkit.h"

#include <memory>

namespace platform {

class TForm;

// Calls OnTimer every Interval milliseconds while Enabled, from the moment its form's layout is
// read. Its state is the three properties; the toolkit's timer only follows them.
class TTimer : public TComponent {
public:
    explicit TTimer(TForm& owner);

    void* Handle() const override { return peer_->Handle(); }

    int Interval() const { return interval_; }
    void SetInterval(int interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    void Loaded() override;

private:
    void Update();

    std::unique_ptr<toolkit::TimerPeer> peer_;
    int interval_ = 1000;
    bool enabled_ = true;
    bool loaded_ = false;
    TNotifyEvent onTimer_;
};

} // namespace platform
