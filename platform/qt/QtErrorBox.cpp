// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtErrorBox.h"

#include "platform/qt/QtLeftToRight.h"

#include <QLabel>
#include <QMessageBox>

namespace platform::qt {

void ShowErrorBox(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    // A window of its own: enabled although the form it belongs to is disabled (by the layer).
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
