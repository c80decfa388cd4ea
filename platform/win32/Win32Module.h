// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The running executable.

#include <string>

namespace platform::win32 {

// The full path of the executable (GetModuleFileNameW, however long), in UTF-8.
std::string ExecutablePath();

} // namespace platform::win32
