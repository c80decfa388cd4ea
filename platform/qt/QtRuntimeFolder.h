// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform::qt {

// Without XDG_RUNTIME_DIR, Qt makes $TMPDIR/runtime-USER when it starts (it looks there for
// "flatpak-info" to choose its platform theme) and leaves it behind. Notes that folder when it
// does not exist yet; called before the application object is made.
void NoteRuntimeFolder();

// Removes the noted folder, only when it is empty: nothing of anyone else's.
void RemoveRuntimeFolder();

} // namespace platform::qt
