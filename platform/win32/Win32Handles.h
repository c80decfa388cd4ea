// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The window behind a component of the layer, for tests and benchmarks.

#include "platform/widgets/Classes.h"

#include <windows.h>

namespace platform::win32 {

// The component's window (a control's or a form's).
inline HWND Handle(const TComponent& component) {
    return static_cast<HWND>(component.Handle());
}

} // namespace platform::win32
