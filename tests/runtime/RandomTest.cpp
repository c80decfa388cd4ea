#include "platform/runtime/Random.h"

#include "platform/runtime/RandomDetail.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::detail::NextRandomBits;
using platform::detail::SeedRandom;

std::vector<std::uint64_t> RawStream(std::size_t count) {
    std::vector<std::uint64_t> out(count);
    for (std::uint64_t& word : out) {
        word = NextRandomBits();
    }
    return out;
}

TEST(RandomSeed, FixedSeedRepeatsItsStreamAndSeedsDiffer) {
    SeedRandom(42);
    const std::vector<std::uint64_t> first = RawStream(64);
    SeedRandom(42);
    EXPECT_EQ(RawStream(64), first);
    SeedRandom(43);
    EXPECT_NE(RawStream(64), first);
}

// Reseeds in a tight loop read the clock many times at the same value; every one must still start
// a stream of its own.
TEST(RandomSeed, EveryReseedStartsAFreshStream) {
    constexpr std::size_t kReseeds = 100'000;
    constexpr std::size_t kWordsEach = 4;
    std::vector<std::uint64_t> words;
    words.reserve(2 * kReseeds * kWordsEach);
    for (std::size_t i = 0; i < kReseeds; ++i) {
        platform::Randomize();
        for (std::size_t k = 0; k < kWordsEach; ++k) {
            words.push_back(NextRandomBits());
        }
        // The same clock reading every time: only the reseed itself may tell the states apart.
        platform::detail::ReseedAt(123'456'789);
        for (std::size_t k = 0; k < kWordsEach; ++k) {
            words.push_back(NextRandomBits());
        }
    }
    std::sort(words.begin(), words.end());
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
}

TEST(RandomSeed, ReseedLeavesTheFixedSeedStream) {
    SeedRandom(0);
    const std::vector<std::uint64_t> fixed = RawStream(8);
    SeedRandom(0);
    platform::Randomize();
    EXPECT_NE(RawStream(8), fixed);
}

} // namespace
