#include "platform/runtime/Random.h"

#include "platform/runtime/RandomDetail.h"

#include <array>
#include <chrono>
#include <cstdint>

// xoshiro256** (Blackman and Vigna) with one state for the process, seeded through splitmix64.
// The program runs on one thread; the state carries no lock.

namespace platform {
namespace {

using State = std::array<std::uint64_t, 4>;

constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15u;

// splitmix64's output function of x + gamma: a bijection of x (an addition, then xor-shifts and
// multiplications by odd constants, each invertible).
constexpr std::uint64_t SplitMix(std::uint64_t x) {
    std::uint64_t z = x + kGoldenGamma;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// Fills the state from a splitmix64 stream started at seed. Never all zero: the four outputs are
// SplitMix of four distinct inputs, so at most one of them is 0.
constexpr State StateFrom(std::uint64_t seed) {
    State s{};
    for (std::uint64_t& word : s) {
        word = SplitMix(seed);
        seed += kGoldenGamma;
    }
    return s;
}

// Until the first Randomize the generator runs from a fixed seed.
State state = StateFrom(0);
std::uint64_t reseeds = 0;

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

inline std::uint64_t Next() {
    State& s = state;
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
    std::uint64_t product = (Next() >> 32) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = (Next() >> 32) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

} // namespace

// s[0] is SplitMix of the reseed counter, a bijection of it, so two reseeds of one process never
// share a state whatever the clock says. The other three words carry the clock reading; being
// three distinct words of StateFrom, at least two of them are non-zero.
void Randomize() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto nanoseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    const std::uint64_t counterWord = SplitMix(reseeds++);
    State s = StateFrom(nanoseconds ^ RotateLeft(counterWord, 32));
    s[0] = counterWord;
    state = s;
}

std::int32_t Random(std::int32_t n) {
    if (n > 0) {
        return static_cast<std::int32_t>(Bounded(static_cast<std::uint32_t>(n)));
    }
    if (n == 0) {
        return 0;
    }
    // Mirror range n+1 .. 0: minus a draw over 0 .. |n|-1. |INT32_MIN| = 2^31 fits in uint32, and
    // the draw stays below 2^31, so its negation is representable.
    const std::uint32_t draw = Bounded(0u - static_cast<std::uint32_t>(n));
    return static_cast<std::int32_t>(0u - draw);
}

namespace detail {

void SeedRandom(std::uint64_t seed) {
    state = StateFrom(seed);
}

std::uint64_t NextRandomBits() {
    return Next();
}

} // namespace detail
} // namespace platform
