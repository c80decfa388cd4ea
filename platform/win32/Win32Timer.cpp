// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Timer.h"

#include <algorithm>
#include <unordered_map>

namespace platform::win32 {

namespace {

// The running timers by identifier: a thread timer's tick names only that.
std::unordered_map<UINT_PTR, Win32Timer*>& Timers() {
    static std::unordered_map<UINT_PTR, Win32Timer*> timers;
    return timers;
}

} // namespace

void Win32Timer::Start(int interval) {
    // Given its own identifier again, SetTimer restarts the timer at the new interval.
    const UINT_PTR id = SetTimer(nullptr, id_, static_cast<UINT>(std::max(interval, 1)), Tick);
    if (id != id_) {
        Stop();
        id_ = id;
    }
    if (id_ != 0) {
        Timers()[id_] = this;
    }
}

void Win32Timer::Stop() {
    if (id_ != 0) {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
        id_ = 0;
    }
}

void CALLBACK Win32Timer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Timers().find(id);
    if (found != Timers().end() && found->second->ticked_) {
        found->second->ticked_();
    }
}

} // namespace platform::win32
