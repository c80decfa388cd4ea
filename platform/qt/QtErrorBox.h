// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace platform::qt {

// A modal box with the critical icon, one OK button, title and text, over owner (may be null);
// returns once it is closed. It changes no form: the layer disables them and restores them.
void ShowErrorBox(QWidget* owner, const QString& title, const QString& text);

} // namespace platform::qt
