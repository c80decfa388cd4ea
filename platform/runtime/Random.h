// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/runtime/RandomEngine.h"

#include <cstdint>

namespace platform {

// The process-wide generator that Randomize and Random(n) use; until the first Randomize it runs
// from seed 0. The program runs on one thread; the engine carries no lock.
RandomEngine& ProcessRandom();

// Reseeds the process-wide generator from the nanosecond clock. Two reseeds never give the same
// state, even at the same clock reading.
void Randomize();

// Advances engine and returns a draw uniform over 0 .. n-1; 0 for n = 0; uniform over n+1 .. 0
// for n < 0, as minus a draw over 0 .. |n|-1.
//
// Lemire's multiply-and-reject on the upper 32 bits of a word: the draws whose low product word
// falls below 2^32 mod |n| are redrawn, which removes the modulo bias exactly. For n = 0 the
// product is 0 and nothing is redrawn. |INT32_MIN| = 2^31 fits in uint32 and the draw stays below
// 2^31, so its negation is representable.
inline std::int32_t Random(RandomEngine& engine, std::int32_t n) {
    const std::uint32_t sign = n < 0 ? ~0u : 0u;
    const std::uint32_t range = (static_cast<std::uint32_t>(n) ^ sign) - sign;
    std::uint64_t product = (engine() >> 32) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) [[unlikely]] {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = (engine() >> 32) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    const auto draw = static_cast<std::uint32_t>(product >> 32);
    return static_cast<std::int32_t>((draw ^ sign) - sign);
}

// Random(ProcessRandom(), n).
std::int32_t Random(std::int32_t n);

} // namespace platform
