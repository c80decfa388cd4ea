#pragma once

#include "platform/widgets/Classes.h"

#include <QWidget>

namespace platform {

// Every control's place, size, font, hint and the name and description that assistive
// technologies read.
class TControl : public TComponent {
public:
    explicit TControl(QWidget& widget) : widget_(widget) {}

    bool SetProperty(const std::string& name, const QJsonValue& value,
                     const THandlerLookup& handlers) override;
    void Loaded() override;

    static constexpr int HintDuration = 2500; // ms

protected:
    QWidget& widget_;

private:
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true; // the form shows no hints
    bool parentFont_ = true;
};

// A control that can take the keyboard focus.
class TWinControl : public TControl {
public:
    using TControl::TControl;

    bool SetProperty(const std::string& name, const QJsonValue& value,
                     const THandlerLookup& handlers) override;
    void Loaded() override;

    int TabOrder() const { return tabOrder_; }
    bool TabStop() const { return tabStop_; }
    QWidget& Widget() const { return widget_; }

private:
    int tabOrder_ = 0;
    bool tabStop_ = true;
};

} // namespace platform
