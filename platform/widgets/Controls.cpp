#include "platform/widgets/Controls.h"

#include "platform/widgets/Graphics.h"

namespace platform {

bool TControl::SetProperty(const std::string& name, const QJsonValue& value,
                           const THandlerLookup&) {
    if (name == "Left") {
        widget_.move(ReadInt(value), widget_.y());
    } else if (name == "Top") {
        widget_.move(widget_.x(), ReadInt(value));
    } else if (name == "Width") {
        widget_.resize(ReadInt(value), widget_.height());
    } else if (name == "Height") {
        widget_.resize(widget_.width(), ReadInt(value));
    } else if (name == "Font") {
        widget_.setFont(ReadFont(value));
        QPalette palette = widget_.palette();
        const QColor color = palette.color(ReadFontColor(value));
        for (const QPalette::ColorRole text :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(text, color);
        }
        widget_.setPalette(palette);
        parentFont_ = false;
    } else if (name == "ParentFont") {
        parentFont_ = ReadBool(value);
    } else if (name == "Hint") {
        hint_ = ReadString(value);
    } else if (name == "ShowHint") {
        showHint_ = ReadBool(value);
        parentShowHint_ = false;
    } else if (name == "ParentShowHint") {
        parentShowHint_ = ReadBool(value);
    } else if (name == "AccessibleName") {
        widget_.setAccessibleName(QString::fromStdString(ReadString(value)));
    } else if (name == "AccessibleDescription") {
        widget_.setAccessibleDescription(QString::fromStdString(ReadString(value)));
    } else {
        return false;
    }
    return true;
}

void TControl::Loaded() {
    if (parentFont_) {
        widget_.setFont(QFont());
    }
    const bool shown = !parentShowHint_ && showHint_;
    widget_.setToolTip(shown ? QString::fromStdString(hint_) : QString());
    widget_.setToolTipDuration(HintDuration);
}

bool TWinControl::SetProperty(const std::string& name, const QJsonValue& value,
                              const THandlerLookup& handlers) {
    if (name == "TabOrder") {
        tabOrder_ = ReadInt(value);
    } else if (name == "TabStop") {
        tabStop_ = ReadBool(value);
    } else {
        return TControl::SetProperty(name, value, handlers);
    }
    return true;
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Not a tab stop: the control still takes the focus when clicked.
    widget_.setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace platform
