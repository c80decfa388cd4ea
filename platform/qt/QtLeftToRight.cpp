// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtLeftToRight.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace platform::qt {

namespace {

// Paints the label it watches in place of the label's own painting.
class LeftToRightPainter : public QObject {
public:
    using QObject::QObject;

    // Returning true for a paint event keeps QLabel from painting over the result; other events
    // return false and reach the label as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label == nullptr || event->type() != QEvent::Paint) {
            return false;
        }
        QPainter painter(label);
        DrawTextLeftToRight(*label, painter);
        return true;
    }
};

} // namespace

// Repeats QLabel's placement of plain text, with margin, indent and alignment, so that only the
// direction of the text differs.
void DrawTextLeftToRight(QLabel& label, QPainter& painter) {
    const int margin = label.margin();
    QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    // QLabel's indent: none given, half an "x" inside a frame.
    int indent = label.indent();
    // A negative indent means none was set. With an "x" 8 pixels wide and no margin, a framed
    // label gets 4.
    if (indent < 0 && label.frameWidth() > 0) {
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    }
    // Resolved as for a left-to-right layout, so a leading alignment means left even when the
    // label's own layout direction is right to left.
    const Qt::Alignment alignment = QStyle::visualAlignment(Qt::LeftToRight, label.alignment());
    // The indent moves only the edge the text is aligned to; centred text is not shifted.
    if (indent > 0) {
        if (alignment & Qt::AlignLeft) {
            area.setLeft(area.left() + indent);
        }
        if (alignment & Qt::AlignRight) {
            area.setRight(area.right() - indent);
        }
        if (alignment & Qt::AlignTop) {
            area.setTop(area.top() + indent);
        }
        if (alignment & Qt::AlignBottom) {
            area.setBottom(area.bottom() - indent);
        }
    }
    // Fixes the base direction, which would otherwise follow the characters of the text.
    int flags = int(alignment) | Qt::TextForceLeftToRight;
    if (label.wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    QStyleOption option;
    option.initFrom(&label);
    label.style()->drawItemText(&painter, area, flags, option.palette, label.isEnabled(),
                                label.text(), label.foregroundRole());
}

void PaintLeftToRight(QLabel& label) {
    // The painter draws neither a selection nor a text cursor, so interactions that need them are
    // turned off.
    label.setTextInteractionFlags(Qt::NoTextInteraction);
    // The label is the filter's parent and deletes it along with itself.
    label.installEventFilter(new LeftToRightPainter(&label));
}

} // namespace platform::qt
