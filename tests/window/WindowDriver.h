// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Drives the real window through its native window as a person would: mouse clicks and keys go
// through Qt's input handling, focus and modality included. Shared by the window tests.

#include "app/Unit1.h"
#include "platform/qt/QtHandles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

namespace driver {

using platform::TEdit;
using platform::qt::Handle;

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

inline QWidget* W(const platform::TComponent* component) {
    return Handle(*component);
}

inline void Click(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

inline void Click(const platform::TComponent* control) {
    Click(W(control));
}

inline void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

inline void Key(const platform::TForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    Key(W(form), key, modifiers);
}

inline void Type(QWidget* window, const std::string& text) {
    for (const char character : text) {
        QTest::keyClick(window->windowHandle(), character);
    }
}

inline void Type(const platform::TForm* form, const std::string& text) {
    Type(W(form), text);
}

// Clicks into the box, selects all, and types text over it.
inline void SetBox(TEdit* edit, const std::string& text) {
    Click(edit);
    QWidget* window = W(edit)->window();
    Key(window, Qt::Key_A, Qt::ControlModifier);
    Key(window, Qt::Key_Backspace);
    Type(window, text);
}

inline bool WaitForTick(TForm1& form) {
    QSignalSpy tick(Handle<QTimer>(*form.Timer1), &QTimer::timeout);
    return tick.wait(2000);
}

// What the error box showed, read while it was open.
struct BoxReport {
    bool shown = false;
    QString text;
    QString title;
    QAccessible::Role role = QAccessible::NoRole;
    QString accessibleName;
    QString accessibleDescription;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
};

// Runs trigger, which is to open an error box; reads the box, calls whileOpen, presses OK. The
// poll belongs to the call: when no box appears, nothing of it outlives the call.
inline BoxReport CaptureBox(const std::function<void()>& trigger,
                            const std::function<void()>& whileOpen = {}) {
    BoxReport report;
    int attempts = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (++attempts >= 200) {
                poll.stop();
            }
            return;
        }
        poll.stop();
        report.shown = true;
        report.text = box->text();
        report.title = box->windowTitle();
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box)) {
            report.role = accessible->role();
            report.accessibleName = accessible->text(QAccessible::Name);
            report.accessibleDescription = accessible->text(QAccessible::Description);
        }
        report.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            report.buttons.append(box->standardButton(button));
        }
        report.modal = box->windowModality() == Qt::ApplicationModal;
        if (whileOpen) {
            whileOpen();
        }
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    });
    poll.start(0);
    trigger();
    return report;
}

// The accessibility "Press" action on a control, as a screen reader sends it.
inline void Press(const platform::TComponent* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(W(control));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace driver
