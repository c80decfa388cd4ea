// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtLeftToRight.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QtMath>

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

// The text without its direction controls (the marks, embeddings, overrides and isolates):
// drawn left to right they have nothing to do, and a fallback font may give one an advance.
QString WithoutDirectionControls(QString text) {
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}

} // namespace

void DrawTextLeftToRight(QLabel& label, QPainter& painter) {
    const int margin = label.margin();
    QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    // QLabel's indent: none given, half an "x" inside a frame.
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0) {
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    }
    const Qt::Alignment alignment = QStyle::visualAlignment(Qt::LeftToRight, label.alignment());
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
    int flags = int(alignment) | Qt::TextForceLeftToRight;
    if (label.wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    QStyleOption option;
    option.initFrom(&label);
    // On the baseline of the label's own font: a line takes the highest ascent of the fonts that
    // draw its characters, and a fallback font for one of them would move the whole text down.
    const QString text = WithoutDirectionControls(label.text());
    QTextLayout layout(text, label.font());
    QTextOption lineOption;
    lineOption.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(lineOption);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) {
        first.setLineWidth(area.width());
    }
    layout.endLayout();
    const qreal raised =
        qMax(0.0, first.isValid() ? first.ascent() - QFontMetricsF(label.font()).ascent() : 0.0);
    area.setBottom(area.bottom() + qCeil(raised)); // room below for the raised text
    painter.save();
    painter.translate(0.0, -raised);
    label.style()->drawItemText(&painter, area, flags, option.palette, label.isEnabled(), text,
                                label.foregroundRole());
    painter.restore();
}

QSize SingleLineSize(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QMargins margins = label.contentsMargins();
    const int width = metrics
                          .boundingRect(QRect(), int(label.alignment()) | Qt::TextSingleLine,
                                        WithoutDirectionControls(label.text()))
                          .width();
    return QSize(width + margins.left() + margins.right() + 2 * label.margin(),
                 metrics.height() + margins.top() + margins.bottom() + 2 * label.margin());
}

void PaintLeftToRight(QLabel& label) {
    // The painter draws neither a selection nor a text cursor, so interactions that need them are
    // turned off.
    label.setTextInteractionFlags(Qt::NoTextInteraction);
    // The label is the filter's parent and deletes it along with itself.
    label.installEventFilter(new LeftToRightPainter(&label));
}

} // namespace platform::qt
