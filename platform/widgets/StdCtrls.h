#pragma once

#include "platform/widgets/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace platform {

// A one-line edit box.
class TEdit : public QLineEdit, public TWinControl {
public:
    explicit TEdit(QWidget* parent);

    // The timer reads the texts ten times a second: they are kept converted.
    const std::string& Text() const { return text_; }
    // Keeps at most MaxLength UTF-16 units and never half of a character.
    void SetText(const std::string& text);

    bool SetProperty(const std::string& name, const QJsonValue& value,
                     const THandlerLookup& handlers) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};

// A caption on one line that sizes itself to its text.
class TLabel : public QLabel, public TControl {
public:
    explicit TLabel(QWidget* parent);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    bool SetProperty(const std::string& name, const QJsonValue& value,
                     const THandlerLookup& handlers) override;
    void Loaded() override;

private:
    void AdjustSize();

    std::string caption_;
    bool autoSize_ = true;
    bool loaded_ = false;
};

// A push button; Enter, Return and Space press it when it has the focus.
class TButton : public QPushButton, public TWinControl {
public:
    explicit TButton(QWidget* parent);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

    TNotifyEvent OnClick;

    bool SetProperty(const std::string& name, const QJsonValue& value,
                     const THandlerLookup& handlers) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
