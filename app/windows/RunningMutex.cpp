// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// While the program runs it holds a named mutex of the user's session: the installer and the
// uninstaller look for it and refuse to replace or remove a running copy. It is made before main
// and released by Windows when the process ends, whichever way it ends.
#include <windows.h>

namespace {

[[maybe_unused]] const HANDLE runningMutex =
    CreateMutexW(nullptr, FALSE, L"Local\\" KOCKADOBAS_APP_ID);

} // namespace
