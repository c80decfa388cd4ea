#include "platform/widgets/ExtCtrls.h"

namespace platform {

TTimer::TTimer(QObject* parent) : QTimer(parent) {
    connect(this, &QTimer::timeout, this, [this] { Dispatch(onTimer_); });
}

void TTimer::SetInterval(int interval) {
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

void TTimer::Update() {
    stop();
    if (interval_ > 0 && enabled_ && onTimer_) {
        start(interval_);
    }
}

bool TTimer::SetProperty(const std::string& name, const QJsonValue& value,
                         const THandlerLookup& handlers) {
    if (name == "Interval") {
        SetInterval(ReadInt(value));
    } else if (name == "Enabled") {
        SetEnabled(ReadBool(value));
    } else if (name == "OnTimer") {
        SetOnTimer(handlers(ReadString(value)));
    } else {
        return false;
    }
    return true;
}

} // namespace platform
