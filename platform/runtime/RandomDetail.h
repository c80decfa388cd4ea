#pragma once

// The process-wide generator behind Random.h: xoshiro256** (Blackman and Vigna), seeded through
// splitmix64. Its draw is inline so that tight loops of draws (the dice roll) keep the state in
// registers; Random() is the same draw out of line. The hooks at the end serve tests and
// benchmarks. The program runs on one thread; the state carries no lock.

#include <array>
#include <cstdint>

namespace platform::detail {

using RandomState = std::array<std::uint64_t, 4>;

inline constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15u;

// splitmix64's output function of x + gamma: a bijection of x (an addition, then xor-shifts and
// multiplications by odd constants, each invertible).
constexpr std::uint64_t SplitMix(std::uint64_t x) {
    std::uint64_t z = x + kGoldenGamma;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// The state of a splitmix64 stream started at seed. Never all zero: the four words are SplitMix of
// four distinct inputs, so at most one of them is 0.
constexpr RandomState StateFrom(std::uint64_t seed) {
    RandomState s{};
    for (std::uint64_t& word : s) {
        word = SplitMix(seed);
        seed += kGoldenGamma;
    }
    return s;
}

// The one state of the process; until the first Randomize it runs from the fixed seed 0.
inline RandomState randomState = StateFrom(0);

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

inline std::uint64_t NextBits() {
    RandomState& s = randomState;
    const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

// Uniform over 0 .. range-1 for range >= 1, by Lemire's multiply-and-reject: the draws whose low
// product word falls below 2^32 mod range are redrawn, which removes the modulo bias exactly.
inline std::uint32_t Bounded(std::uint32_t range) {
    std::uint64_t product = (NextBits() >> 32) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) [[unlikely]] {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = (NextBits() >> 32) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// The draw of Random(n): 0 .. n-1; 0 for n = 0; the mirror range n+1 .. 0 for n < 0, as minus a
// draw over 0 .. |n|-1. |INT32_MIN| = 2^31 fits in uint32, and the draw stays below 2^31, so its
// negation is representable.
inline std::int32_t Draw(std::int32_t n) {
    if (n > 0) [[likely]] {
        return static_cast<std::int32_t>(Bounded(static_cast<std::uint32_t>(n)));
    }
    if (n == 0) {
        return 0;
    }
    const std::uint32_t draw = Bounded(0u - static_cast<std::uint32_t>(n));
    return static_cast<std::int32_t>(0u - draw);
}

// Sets the generator to the state derived from seed alone: the same seed, the same draws.
inline void SeedRandom(std::uint64_t seed) {
    randomState = StateFrom(seed);
}

// Randomize's reseed for the clock reading nanoseconds; Randomize passes the clock's.
void ReseedAt(std::uint64_t nanoseconds);

// Advances the generator and returns its raw 64-bit output.
inline std::uint64_t NextRandomBits() {
    return NextBits();
}

} // namespace platform::detail
