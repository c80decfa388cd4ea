// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The Qt 6 Widgets peers of the component layer's controls, timer and form.

#include "platform/widgets/Toolkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace platform::qt {

// A colour role of the layer as the palette role that the style paints it with.
QPalette::ColorRole Role(TColor color);

QFont ToQFont(const TFont& font);

// A peer on its Qt object: the handle is the QObject, the name its object name.
template <class Object, class Peer> class QtPeer : public Object, public Peer {
public:
    using Object::Object;

    void* Handle() const override { return static_cast<QObject*>(const_cast<QtPeer*>(this)); }
    void SetName(const std::string& name) override {
        this->setObjectName(QString::fromStdString(name));
    }
};

// What every control peer does alike, on top of its Qt widget.
template <class Widget, class Peer> class QtControl : public QtPeer<Widget, Peer> {
public:
    explicit QtControl(QWidget* parent) : QtPeer<Widget, Peer>(parent) {}
    toolkit::TRect Bounds() const override {
        const QRect box = this->geometry();
        return {box.x(), box.y(), box.width(), box.height()};
    }
    void SetBounds(const toolkit::TRect& bounds) override {
        this->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetFont(const TFont* font) override {
        this->setFont(font != nullptr ? ToQFont(*font) : QFont());
    }
    void SetHint(const std::string& hint, int hidePause) override {
        this->setToolTip(QString::fromStdString(hint));
        this->setToolTipDuration(hidePause);
    }
    void SetAccessibleName(const std::string& name) override {
        this->setAccessibleName(QString::fromStdString(name));
    }
    void SetAccessibleDescription(const std::string& description) override {
        this->setAccessibleDescription(QString::fromStdString(description));
    }
    void SetTabStop(bool tabStop) override {
        this->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    void SetFocus() override { this->setFocus(Qt::ActiveWindowFocusReason); }
};

class QtEdit : public QtControl<QLineEdit, toolkit::EditPeer> {
public:
    explicit QtEdit(QWidget* parent);

    std::string Text() const override;
    void SetText(const std::string& text) override { setText(QString::fromStdString(text)); }
    void SetMaxLength(int length) override { setMaxLength(length > 0 ? length : 32767); }
    void SetOnChange(std::function<void(const std::string&)> changed) override {
        changed_ = std::move(changed);
    }

    // Where the character at offset is drawn, in the box's coordinates.
    QRect CharacterRect(int offset) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(const std::string&)> changed_;
};

class QtLabel : public QtControl<QLabel, toolkit::LabelPeer> {
public:
    explicit QtLabel(QWidget* parent);

    void SetCaption(const std::string& caption) override {
        setText(QString::fromStdString(caption));
    }
    void AdjustSize() override { resize(sizeHint()); }
};

class QtButton : public QtControl<QPushButton, toolkit::ButtonPeer> {
public:
    explicit QtButton(QWidget* parent);

    void SetCaption(const std::string& caption) override {
        setText(QString::fromStdString(caption));
    }
    void SetOnClick(std::function<void()> clicked) override { clicked_ = std::move(clicked); }
    void Click() override { click(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> clicked_;
};

class QtTimer : public QtPeer<QTimer, toolkit::TimerPeer> {
public:
    QtTimer();

    void Start(int interval) override { start(interval); }
    void Stop() override { stop(); }
    void SetOnTimer(std::function<void()> ticked) override { ticked_ = std::move(ticked); }

private:
    std::function<void()> ticked_;
};

class QtForm : public QtPeer<QWidget, toolkit::FormPeer> {
public:
    QtForm();

    void SetCaption(const std::string& caption) override {
        setWindowTitle(QString::fromStdString(caption));
    }
    void SetPosition(int left, int top) override { move(left, top); }
    void SetClientSize(int width, int height) override { resize(width, height); }
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override { setFont(ToQFont(font)); }
    void SetFrame(bool fixedSize, bool captionButtons) override;
    void SetTabOrder(const std::vector<toolkit::ControlPeer*>& controls) override;
    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    void Show() override;

    std::unique_ptr<toolkit::EditPeer> CreateEdit() override;
    std::unique_ptr<toolkit::LabelPeer> CreateLabel() override;
    std::unique_ptr<toolkit::ButtonPeer> CreateButton() override;

private:
    bool fixedSize_ = false;
    bool captionButtons_ = true;
};

} // namespace platform::qt
