// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A Windows call that failed, as an exception of the layer.

#include <string>

namespace platform::win32 {

// Throws platform::Exception: what failed, then Windows' own word on its last error, if it has
// set one (clear it before the call).
[[noreturn]] void ThrowLastError(const std::string& what);

} // namespace platform::win32
