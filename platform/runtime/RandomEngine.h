// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>

namespace platform {

// xoshiro256** (Blackman and Vigna) as a value: a std::uniform_random_bit_generator of 64-bit
// words. Copies run on independently; two engines are equal when their states are.
class RandomEngine {
public:
    using result_type = std::uint64_t;
    using State = std::array<std::uint64_t, 4>;

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    // The state of a splitmix64 stream started at seed: its first four outputs. Never all zero:
    // they are SplitMix of four distinct inputs, and SplitMix is a bijection.
    constexpr explicit RandomEngine(std::uint64_t seed = 0) : state_{} {
        for (std::uint64_t& word : state_) {
            seed += kGoldenGamma;
            word = SplitMix(seed);
        }
    }

    // The given state as it stands; it must not be all zero.
    constexpr explicit RandomEngine(const State& state) : state_(state) {}

    // The state after reseed number reseedNumber at the clock reading nanoseconds. The first word
    // is SplitMix of the reseed number, a bijection of it, so no two reseeds share a state
    // whatever the clock says; the other three carry the clock reading and are not all zero.
    static constexpr RandomEngine Reseeded(std::uint64_t reseedNumber, std::uint64_t nanoseconds) {
        const std::uint64_t numberWord = SplitMix(reseedNumber);
        RandomEngine engine(nanoseconds ^ std::rotl(numberWord, 32));
        engine.state_[0] = numberWord;
        return engine;
    }

    constexpr result_type operator()() {
        State& s = state_;
        const std::uint64_t result = std::rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = std::rotl(s[3], 45);
        return result;
    }

    friend constexpr bool operator==(const RandomEngine&, const RandomEngine&) = default;

private:
    static constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15u;

    // splitmix64's output function: xor-shifts and multiplications by odd constants, each
    // invertible.
    static constexpr std::uint64_t SplitMix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    State state_;
};

static_assert(std::uniform_random_bit_generator<RandomEngine>);

} // namespace platform
