#pragma once

#include "platform/widgets/Controls.h"

#include <optional>
#include <string>

namespace platform {

class TForm;

// A one-line edit box.
class TEdit : public TWinControl {
public:
    explicit TEdit(TForm& owner);

    // What the box holds. The timer reads the texts ten times a second: they are kept as the
    // box reports them, already converted.
    const std::string& Text() const { return text_; }
    // Keeps the whole characters that fit MaxLength (counted in UTF-16 units, as typing is).
    void SetText(const std::string& text);
    int MaxLength() const { return maxLength_; }

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    void Loaded() override;

private:
    toolkit::EditPeer& peer_;
    std::string text_;
    std::optional<std::string> storedText_;
    int maxLength_ = 0; // 0: no limit
};

// A caption on one line that sizes itself to its text.
class TLabel : public TControl {
public:
    explicit TLabel(TForm& owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    void Loaded() override;

private:
    toolkit::LabelPeer& peer_;
    std::string caption_;
    bool loaded_ = false;
};

// A push button; Space, Return and Enter press it when it has the focus.
class TButton : public TWinControl {
public:
    explicit TButton(TForm& owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    // Presses the button as a click would.
    void Click() { peer_.Click(); }

    bool SetProperty(const std::string& name, const TStoredValue& value) override;

private:
    toolkit::ButtonPeer& peer_;
    std::string caption_;
    TNotifyEvent onClick_;
};

// The whole characters of text (UTF-8) that fit into maxLength UTF-16 units; 0: no limit.
std::string FitLength(const std::string& text, int maxLength);

} // namespace platform
