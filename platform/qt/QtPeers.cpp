// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtPeers.h"

#include "platform/qt/QtLeftToRight.h"
#include "platform/widgets/TextRules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

namespace platform::qt {

namespace {

// _MOTIF_WM_HINTS on an X11 window: a title and a border, and only moving (a fixed frame,
// no caption buttons). Qt itself asks for functions only, and window managers that honour the
// hints then draw every button.
void SetTitleAndBorderOnly(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || x11 == nullptr ||
        x11->connection() == nullptr) {
        return; // not on X11 (offscreen answers with no connection)
    }
    xcb_connection_t* connection = x11->connection();
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (atom == nullptr) {
        return;
    }
    enum : std::uint32_t { Functions = 1, Decorations = 2, Move = 4, Border = 2, Title = 8 };
    const std::uint32_t hints[5] = {Functions | Decorations, Move, Border | Title, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 32, 5,
                        hints);
    xcb_flush(connection);
    std::free(atom);
}

} // namespace

QPalette::ColorRole Role(TColor color) {
    switch (color) {
    case TColor::clBtnFace:
        return QPalette::Button;
    case TColor::clWindow:
        return QPalette::Base;
    case TColor::clWindowText:
        break;
    }
    return QPalette::WindowText;
}

QFont ToQFont(const TFont& font) {
    QFont result(QString::fromStdString(font.Name));
    result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    result.setItalic(false);
    result.setUnderline(false);
    result.setStrikeOut(false);
    return result;
}

void ShowFocusFrames(QWidget& window) {
    if (!window.testAttribute(Qt::WA_KeyboardFocusChange)) {
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focus = window.focusWidget()) {
            focus->update();
        }
    }
}

namespace {

const char* const ReadingIndexProperty = "kockadobasReadingIndex";

} // namespace

void PlaceInReadingOrder(QWidget& widget, int readingIndex) {
    widget.setProperty(ReadingIndexProperty, readingIndex);
    // Under the first sibling placed already that reads later; above them all when none does.
    // Placed in any order, the placed siblings end up in reading order.
    QWidget* later = nullptr;
    int laterIndex = 0;
    for (QObject* child : widget.parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        const QVariant index =
            sibling != nullptr ? sibling->property(ReadingIndexProperty) : QVariant();
        if (sibling == &widget || !index.isValid() || index.toInt() <= readingIndex) {
            continue;
        }
        if (later == nullptr || index.toInt() < laterIndex) {
            later = sibling;
            laterIndex = index.toInt();
        }
    }
    if (later != nullptr) {
        widget.stackUnder(later);
    } else {
        widget.raise();
    }
}

QtEdit::QtEdit(QWidget* parent) : QtControl(parent) {
    // Qt's frame and its fixed 2 pixel text margin leave too little room for two wide letters
    // ("WW") in a 25 pixel box: draw a one-pixel frame instead and give a pixel of the margin
    // back on each side.
    setFrame(false);
    setTextMargins(-1, 0, -1, 0);
    // The layer holds every change to its rules (whole characters within the limit, one line)
    // and sets the text it keeps back.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!changed_ || correcting_) {
            return;
        }
        const bool nested = std::exchange(reporting_, true);
        changed_(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                     std::size_t(text.size())),
                 std::size_t(cursorPosition()));
        reporting_ = nested;
    });
}

void QtEdit::Apply(const toolkit::ControlState& state) {
    // Qt's own limit is left at its default: it would cut a character in two (a flag, an emoji
    // and its skin tone, a letter and its accent); the layer's rule leaves out whole ones.
    QtControl::Apply(state);
}

void QtEdit::SetText(const std::string& text) {
    const QString kept = QString::fromStdString(text);
    if (!reporting_ || !isUndoAvailable()) {
        setText(kept); // a text of the program's, or after an edit that Qt cannot undo
        return;
    }
    // The answer to the user's edit: the edit is undone and the kept text made an edit of what
    // was there before, so that undo and redo go between texts that the layer kept.
    correcting_ = true;
    undo();
    const QString was = this->text();
    const auto [head, tail] = Difference(was, kept);
    if (was != kept) {
        setSelection(int(head), int(std::size_t(was.size()) - tail - head));
        insert(kept.mid(qsizetype(head), qsizetype(std::size_t(kept.size()) - tail - head)));
    }
    correcting_ = false;
    if (this->text() != kept) {
        setText(kept);
    }
}

QRect QtEdit::CharacterRect(int offset) const {
    const QString shown = text();
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int origin =
        cursor.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int length = offset < shown.size() && shown[offset].isHighSurrogate() ? 2 : 1;
    return QRect(origin + metrics.horizontalAdvance(shown.left(offset)), cursor.top(),
                 metrics.horizontalAdvance(shown.mid(offset, length)), cursor.height());
}

void QtEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

QtLabel::QtLabel(QWidget* parent) : QtControl(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // In the form's colour: the label takes its background role from the form.
    setAutoFillBackground(true);
}

void QtLabel::Apply(const toolkit::ControlState& state) {
    QtControl::Apply(state);
    setFocusPolicy(Qt::NoFocus);
    resize(SingleLineSize(*this));
}

void QtLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    DrawTextLeftToRight(*this, painter);
}

void QtLabel::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    resize(SingleLineSize(*this));
}

QtButton::QtButton(QWidget* parent) : QtControl(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (clicked_) {
            clicked_();
        }
    });
}

void QtButton::keyPressEvent(QKeyEvent* event) {
    // QPushButton answers Return only as a default button; this one answers it when focused.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QtControl::keyPressEvent(event);
}

QtTimer::QtTimer() {
    connect(this, &QTimer::timeout, this, [this] {
        if (ticked_) {
            ticked_();
        }
    });
}

QtForm::QtForm() : QtPeer(nullptr, Qt::Window) {}

void QtForm::Apply(const toolkit::FormState& state) {
    setObjectName(QString::fromStdString(state.Name));
    setWindowTitle(QString::fromStdString(state.Caption));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (state.CaptionButtons) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    move(state.Left, state.Top);
    if (state.FixedSize) {
        setFixedSize(state.ClientWidth, state.ClientHeight);
    } else {
        resize(state.ClientWidth, state.ClientHeight);
    }
    // A role, not a colour: the palette is asked each time the form paints, so it follows the
    // desktop, and the labels, which take the form's role, follow with it.
    setBackgroundRole(Role(state.Color));
    setAutoFillBackground(true);
    setFont(state.Font ? ToQFont(*state.Font) : QFont());
}

void QtForm::Show() {
    // A fixed frame without caption buttons: the native window exists from here on, and the
    // hints must be there before it is mapped.
    if (minimumSize() == maximumSize() && !windowFlags().testFlag(Qt::WindowSystemMenuHint)) {
        static_cast<void>(winId());
        SetTitleAndBorderOnly(*this);
    }
    show();
}

void QtForm::Activate() {
    // Without a window manager nothing hands the X input focus back when a box is gone.
    if (isVisible()) {
        activateWindow();
    }
}

void QtForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (close_) {
        close_();
    }
}

void QtForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        if (close_) {
            close_();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

bool QtForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Made active, at start and when the error box has closed, the window shows where the
    // focus is.
    if (event->type() == QEvent::WindowActivate) {
        ShowFocusFrames(*this);
    }
    return handled;
}

bool ArrowTaken(QWidget& control, toolkit::ControlPeer& peer, const QKeyEvent& event) {
    auto* form = dynamic_cast<QtForm*>(control.window());
    if (form == nullptr || event.modifiers().testAnyFlags(Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    switch (event.key()) {
    case Qt::Key_Left:
        return form->Arrow(peer, toolkit::TArrowKey::Left);
    case Qt::Key_Up:
        return form->Arrow(peer, toolkit::TArrowKey::Up);
    case Qt::Key_Right:
        return form->Arrow(peer, toolkit::TArrowKey::Right);
    case Qt::Key_Down:
        return form->Arrow(peer, toolkit::TArrowKey::Down);
    default:
        return false;
    }
}

bool QtForm::focusNextPrevChild(bool next) {
    if (tab_) {
        tab_(dynamic_cast<toolkit::ControlPeer*>(QApplication::focusWidget()), !next);
    }
    return true;
}

std::unique_ptr<toolkit::EditPeer> QtForm::CreateEdit() {
    return std::make_unique<QtEdit>(this);
}

std::unique_ptr<toolkit::LabelPeer> QtForm::CreateLabel() {
    return std::make_unique<QtLabel>(this);
}

std::unique_ptr<toolkit::ButtonPeer> QtForm::CreateButton() {
    return std::make_unique<QtButton>(this);
}

} // namespace platform::qt
