#pragma once

// Hooks into the process-wide generator for tests and benchmarks; the program uses Random.h only.

#include <cstdint>

namespace platform::detail {

// Sets the generator to the state derived from seed alone: the same seed, the same draws.
void SeedRandom(std::uint64_t seed);

// Advances the generator and returns its raw 64-bit output.
std::uint64_t NextRandomBits();

} // namespace platform::detail
