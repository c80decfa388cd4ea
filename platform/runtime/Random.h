#pragma once

#include <cstdint>

namespace platform {

// Reseeds the process-wide generator from the nanosecond clock. Two reseeds never give the same
// state, even at the same clock reading.
void Randomize();

// Advances the generator and returns a draw uniform over 0 .. n-1 (no modulo bias); 0 for n = 0;
// uniform over n+1 .. 0 for n < 0.
std::int32_t Random(std::int32_t n);

} // namespace platform
