// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/runtime/Random.h"

#include <chrono>
#include <cstdint>

namespace platform {

// Both functions below share this one engine, made on first use: Randomize overwrites its state
// and Random advances it.
RandomEngine& ProcessRandom() {
    static RandomEngine engine;
    return engine;
}

void Randomize() {
    static std::uint64_t reseeds = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The counter differs on each call, even when the clock reading does not.
    ProcessRandom() = RandomEngine::Reseeded(
        reseeds++, static_cast<std::uint64_t>(
                       std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::int32_t Random(std::int32_t n) {
    return Random(ProcessRandom(), n);
}

} // namespace platform
