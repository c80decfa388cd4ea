// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform::qt {

// The texts that Qt itself draws (an edit box's context menu, a message box's buttons) in
// Hungarian, as the program's own are, whatever the locale. Installed once per application
// object, which owns it; without the catalogue they stay English.
void InstallHungarianTranslations();

} // namespace platform::qt
