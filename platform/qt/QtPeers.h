// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The Qt 6 Widgets peers of the component layer's controls, timer and form.

#include "platform/widgets/Toolkit.h"

#include <QKeyEvent>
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

// Moves widget among its siblings to its place in the reading order: Qt's accessibility lists a
// widget's children in child order, which is also their stacking (a later one lies above).
void PlaceInReadingOrder(QWidget& widget, int readingIndex);

// Lets the styles draw the focus frame in window: they draw it only in a window whose focus
// moved by the keyboard, and Qt knows that only of its own Tab key.
void ShowFocusFrames(QWidget& window);

// An arrow key pressed on control (peer) goes to the layer through its form first; true when the
// layer took it.
bool ArrowTaken(QWidget& control, toolkit::ControlPeer& peer, const QKeyEvent& event);

// A peer on its Qt object: the handle is the QObject.
template <class Object, class Peer> class QtPeer : public Object, public Peer {
public:
    using Object::Object;

    void* Handle() const override { return static_cast<QObject*>(const_cast<QtPeer*>(this)); }
};

// What every control peer does alike, on top of its Qt widget.
template <class Widget, class Peer> class QtControl : public QtPeer<Widget, Peer> {
public:
    explicit QtControl(QWidget* parent) : QtPeer<Widget, Peer>(parent) {}
    void Apply(const toolkit::ControlState& state) override {
        this->setObjectName(QString::fromStdString(state.Name));
        this->setGeometry(state.Bounds.Left, state.Bounds.Top, state.Bounds.Width,
                          state.Bounds.Height);
        this->setFont(state.Font ? ToQFont(*state.Font) : QFont());
        this->setToolTip(QString::fromStdString(state.Hint));
        this->setToolTipDuration(state.HintHidePause);
        this->setAccessibleName(QString::fromStdString(state.AccessibleName));
        this->setAccessibleDescription(QString::fromStdString(state.AccessibleDescription));
        this->setFocusPolicy(state.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
        PlaceInReadingOrder(*this, state.ReadingIndex);
    }
    // The layer moves the focus for the keys: the window shows where it is, as after Tab.
    void SetFocus() override {
        ShowFocusFrames(*this->window());
        this->setFocus(Qt::OtherFocusReason);
    }
    void SetOnFocus(std::function<void()> focused) override { focused_ = std::move(focused); }

protected:
    void focusInEvent(QFocusEvent* event) override {
        Widget::focusInEvent(event);
        if (focused_) {
            focused_();
        }
    }
    // The layer decides an arrow key first; what it leaves is the widget's own (a caret's move).
    void keyPressEvent(QKeyEvent* event) override {
        if (!ArrowTaken(*this, *this, *event)) {
            Widget::keyPressEvent(event);
        }
    }

private:
    std::function<void()> focused_;
};

class QtEdit : public QtControl<QLineEdit, toolkit::EditPeer> {
public:
    explicit QtEdit(QWidget* parent);

    void Apply(const toolkit::ControlState& state) override;
    void SetText(const std::string& text) override;
    void SetOnChange(std::function<void(std::u16string_view, std::size_t)> changed) override {
        changed_ = std::move(changed);
    }
    // QLineEdit keeps its own undo history (its keys, its context menu): what its undo and redo
    // make is reported as any change.
    void SetOnUndo(std::function<bool(toolkit::TUndoRequest)> /*undo*/) override {}

    // Where the character at offset is drawn, in the box's coordinates.
    QRect CharacterRect(int offset) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(std::u16string_view, std::size_t)> changed_;
    bool reporting_ = false;  // a change of the user's is being reported
    bool correcting_ = false; // the layer's answer to it is being shown
};

class QtLabel : public QtControl<QLabel, toolkit::LabelPeer> {
public:
    explicit QtLabel(QWidget* parent);

    // A label takes no focus, and sizes itself to its caption.
    void Apply(const toolkit::ControlState& state) override;
    void SetCaption(const std::string& caption) override;

protected:
    // Left to right, whatever the caption holds.
    void paintEvent(QPaintEvent* event) override;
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

    void SetName(const std::string& name) override { setObjectName(QString::fromStdString(name)); }
    void Start(int interval) override { start(interval); }
    void Stop() override { stop(); }
    void SetOnTimer(std::function<void()> ticked) override { ticked_ = std::move(ticked); }

private:
    std::function<void()> ticked_;
};

class QtForm : public QtPeer<QWidget, toolkit::FormPeer> {
public:
    QtForm();

    void Apply(const toolkit::FormState& state) override;
    void SetCaption(const std::string& caption) override {
        setWindowTitle(QString::fromStdString(caption));
    }
    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    void Show() override;
    void Activate() override;
    void SetOnTab(std::function<void(toolkit::ControlPeer*, bool)> tab) override {
        tab_ = std::move(tab);
    }
    void SetOnClose(std::function<void()> close) override { close_ = std::move(close); }
    void SetOnArrow(std::function<bool(toolkit::ControlPeer*, toolkit::TArrowKey)> arrow) override {
        arrow_ = std::move(arrow);
    }
    // An arrow key on the control focused; whether the layer took it.
    bool Arrow(toolkit::ControlPeer& focused, toolkit::TArrowKey key) {
        return arrow_ && arrow_(&focused, key);
    }

    std::unique_ptr<toolkit::EditPeer> CreateEdit() override;
    std::unique_ptr<toolkit::LabelPeer> CreateLabel() override;
    std::unique_ptr<toolkit::ButtonPeer> CreateButton() override;

protected:
    bool event(QEvent* event) override;
    // Tab and Shift+Tab, from whichever control has the focus: the layer moves it.
    bool focusNextPrevChild(bool next) override;
    // The window system asks the window to close: the layer decides, the window stays.
    void closeEvent(QCloseEvent* event) override;
    // Alt+F4 that reaches the window (no window manager took it): a close, as on Windows.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(toolkit::ControlPeer*, bool)> tab_;
    std::function<void()> close_;
    std::function<bool(toolkit::ControlPeer*, toolkit::TArrowKey)> arrow_;
};

} // namespace platform::qt
