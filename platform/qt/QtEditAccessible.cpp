// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtEditAccessible.h"

#include "platform/qt/QtPeers.h"

#include <algorithm>

namespace platform::qt {

QtEditAccessible::QtEditAccessible(QtEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but a QtEdit.
QtEdit* QtEditAccessible::Edit() const {
    return static_cast<QtEdit*>(widget());
}

// For the text "99", -3 becomes 0 and 7 becomes 2. The upper bound is the position after the last
// character, which is a valid cursor position.
int QtEditAccessible::Clamped(int offset) const {
    return std::clamp(offset, 0, characterCount());
}

// Each text interface is a separate base with its own address inside the object. The cast has to
// come before the conversion to void*, or the caller would get a pointer to the wrong base.
void* QtEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString QtEditAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return Edit()->text();
    }
    return QAccessibleWidget::text(type);
}

void QtEditAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type == QAccessible::Value) {
        Edit()->setText(text);
        return;
    }
    QAccessibleWidget::setText(type, text);
}

QAccessible::State QtEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

// A line edit has at most one selection, at index 0. Any other index, or no selection, reports the
// empty range 0 to 0.
void QtEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Edit()->hasSelectedText()) {
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }
}

int QtEditAccessible::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

// There is only one selection to hold, so adding one replaces the current one.
void QtEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void QtEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Edit()->deselect();
    }
}

void QtEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        const int start = Clamped(startOffset);
        // QLineEdit takes a start and a length, and a negative length selects backwards: offsets 3
        // and 1 give start 3 and length -2.
        Edit()->setSelection(start, Clamped(endOffset) - start);
    }
}

int QtEditAccessible::cursorPosition() const {
    return Edit()->cursorPosition();
}

void QtEditAccessible::setCursorPosition(int position) {
    Edit()->setCursorPosition(Clamped(position));
}

QString QtEditAccessible::text(int startOffset, int endOffset) const {
    const int start = Clamped(startOffset);
    // A reversed range gives an empty string. Without the lower bound of 0, a length of -1 would
    // make mid() return everything up to the end.
    return Edit()->text().mid(start, std::max(0, Clamped(endOffset) - start));
}

// Counts UTF-16 units, as the other offsets here do, so a character outside the basic plane counts
// as two.
int QtEditAccessible::characterCount() const {
    return static_cast<int>(Edit()->text().size());
}

// Accessibility clients work in screen coordinates, so the box's local rectangle is moved there;
// offsetAtPoint converts the other way.
QRect QtEditAccessible::characterRect(int offset) const {
    const QRect local = Edit()->CharacterRect(Clamped(offset));
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int QtEditAccessible::offsetAtPoint(const QPoint& point) const {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void QtEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Moving the cursor scrolls the box. The end is visited first, so the start is the part sure
    // to be visible, and the cursor stays there.
    Edit()->setCursorPosition(Clamped(endIndex));
    Edit()->setCursorPosition(Clamped(startIndex));
}

// No formatting is reported: the result is empty and so is the range, at the clamped offset.
QString QtEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = Clamped(offset);
    return {};
}

void QtEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void QtEditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Deleting and inserting both come through here. Replacing 1 to 3 of "1234" with "9" gives "194"
// and puts the cursor at 2. A reversed range is treated as empty, so the text is inserted at its
// start.
void QtEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const int start = Clamped(startOffset);
    const int end = std::max(start, Clamped(endOffset));
    Edit()->setText(Edit()->text().replace(start, end - start, text));
    // Clamped again, against the text the box now holds, which may be shorter than the one just
    // set.
    Edit()->setCursorPosition(Clamped(start + static_cast<int>(text.size())));
}

} // namespace platform::qt
