// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtErrorBox.h"

#include "platform/qt/QtLeftToRight.h"
#include "platform/qt/QtPeers.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <vector>

namespace platform::qt {

namespace {

// Every form that is enabled, disabled for as long as this stands; then the focus goes back to
// where it was, in its window, made active again.
class FormsDisabled {
public:
    explicit FormsDisabled(QWidget* owner)
        : focus_(QApplication::focusWidget()), window_(owner != nullptr    ? owner->window()
                                                       : focus_ != nullptr ? focus_->window()
                                                                           : nullptr) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (dynamic_cast<QtForm*>(widget) != nullptr && widget->isEnabled()) {
                widget->setEnabled(false);
                forms_.emplace_back(widget);
            }
        }
    }

    ~FormsDisabled() {
        for (const QPointer<QWidget>& form : forms_) {
            if (form != nullptr) {
                form->setEnabled(true);
            }
        }
        // Without a window manager nothing hands the X input focus back when the box is gone.
        QWidget* window = focus_ != nullptr ? focus_->window() : window_.data();
        if (window != nullptr && window->isVisible()) {
            window->activateWindow();
        }
        if (focus_ != nullptr && focus_->isEnabled() && focus_->isVisible()) {
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        }
    }

    FormsDisabled(const FormsDisabled&) = delete;
    FormsDisabled& operator=(const FormsDisabled&) = delete;

private:
    QPointer<QWidget> focus_;
    QPointer<QWidget> window_;
    std::vector<QPointer<QWidget>> forms_;
};

} // namespace

void ShowErrorBox(QWidget* owner, const QString& title, const QString& text) {
    const FormsDisabled disabled(owner);
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    // A window of its own: enabled although the form it belongs to is disabled.
    box.setEnabled(true);
    box.setTextFormat(Qt::PlainText);
    // The message reads left to right, whatever a box's text in it holds.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        PaintLeftToRight(*label);
        // One line of the box's font, whatever fonts are installed: the messages are short.
        label->setFixedSize(SingleLineSize(*label));
    }
    // The alert's own description carries the message, so a screen reader reads it with the
    // alert instead of having to find the label inside.
    box.setAccessibleDescription(box.text());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace platform::qt
