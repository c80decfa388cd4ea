#pragma once

#include "platform/widgets/Classes.h"

#include <QTimer>

namespace platform {

// Calls OnTimer every Interval milliseconds while Enabled, from the moment it is set up.
class TTimer : public QTimer, public TComponent {
public:
    explicit TTimer(QObject* parent);

    int Interval() const { return interval_; }
    void SetInterval(int interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    bool SetProperty(const std::string& name, const QJsonValue& value,
                     const THandlerLookup& handlers) override;

private:
    void Update();

    int interval_ = 1000;
    bool enabled_ = true;
    TNotifyEvent onTimer_;
};

} // namespace platform
