// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform::qt {

// Without XDG_RUNTIME_DIR, Qt makes $TMPDIR/runtime-USER when it starts (it looks there for
// "flatpak-info" to choose its platform theme) and leaves it behind. Notes that folder when it
// does not exist yet, and from then on SIGTERM, SIGINT and SIGHUP (those not ignored) remove it
// before they end the process as they would have; called before the application object is made.
void NoteRuntimeFolder();

// Removes the noted folder, only when it is empty: nothing of anyone else's. The signals are
// handled as before again.
void RemoveRuntimeFolder();

} // namespace platform::qt
