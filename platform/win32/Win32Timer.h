// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A message-queue timer: SetTimer without a window, its ticks found by their identifier.

#include "platform/widgets/Toolkit.h"

#include <functional>
#include <string>
#include <windows.h>

namespace platform::win32 {

class Win32Timer : public toolkit::TimerPeer {
public:
    Win32Timer() = default;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;
    ~Win32Timer() override { Stop(); }

    // The timer's identifier; null while stopped.
    void* Handle() const override { return reinterpret_cast<void*>(id_); }
    // Nothing of Windows carries it.
    void SetName(const std::string& /*name*/) override {}
    void Start(int interval) override;
    void Stop() override;
    void SetOnTimer(std::function<void()> ticked) override { ticked_ = std::move(ticked); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

    UINT_PTR id_ = 0;
    std::function<void()> ticked_;
};

} // namespace platform::win32
