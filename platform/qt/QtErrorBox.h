// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace platform::qt {

// A modal box with the critical icon, one OK button, title and text, over owner (may be null).
// While it is open every form is disabled, to assistive technologies too; however it ends, they
// are enabled again, the owner is the active window again and the control that had the focus
// has it again, with or without a window manager to hand it back.
void ShowErrorBox(QWidget* owner, const QString& title, const QString& text);

} // namespace platform::qt
