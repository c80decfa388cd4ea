// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/runtime/Random.h"

#include "platform/runtime/RandomEngine.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::RandomEngine;

std::vector<std::uint64_t> RawStream(RandomEngine engine, std::size_t count) {
    std::vector<std::uint64_t> out(count);
    for (std::uint64_t& word : out) {
        word = engine();
    }
    return out;
}

// The first outputs of xoshiro256** from the state {1, 2, 3, 4}, worked out from the published
// definition of the algorithm (Blackman and Vigna, xoshiro256starstar.c).
TEST(RandomEngine, GivesXoshiro256StarStarOutputs) {
    EXPECT_EQ(RawStream(RandomEngine(RandomEngine::State{1, 2, 3, 4}), 6),
              (std::vector<std::uint64_t>{11520u, 0u, 1509978240u, 1215971899390074240u,
                                          1216172134540287360u, 607988272756665600u}));
}

// A seed sets the state to the first four outputs of splitmix64 started at that seed; for seed 0
// the published ones.
TEST(RandomEngine, SeedsThroughSplitMix64) {
    EXPECT_EQ(RandomEngine(0),
              RandomEngine(RandomEngine::State{0xe220a8397b1dcdafu, 0x6e789e6aa1b965f4u,
                                               0x06c45d188009454fu, 0xf88bb8a8724c81ecu}));
}

TEST(RandomEngine, IsAValueThatRepeatsItsStreamAndSeedsDiffer) {
    RandomEngine engine(42);
    const RandomEngine copy = engine;
    const std::vector<std::uint64_t> first = RawStream(engine, 64);
    engine();
    EXPECT_NE(engine, copy);
    EXPECT_EQ(RawStream(copy, 64), first);
    EXPECT_EQ(RawStream(RandomEngine(42), 64), first);
    EXPECT_NE(RawStream(RandomEngine(43), 64), first);
}

// True when no word repeats among the first words of all the engines.
bool AllWordsDistinct(const std::vector<RandomEngine>& engines) {
    std::vector<std::uint64_t> words;
    for (const RandomEngine& engine : engines) {
        const std::vector<std::uint64_t> stream = RawStream(engine, 4);
        words.insert(words.end(), stream.begin(), stream.end());
    }
    std::sort(words.begin(), words.end());
    return std::adjacent_find(words.begin(), words.end()) == words.end();
}

// Reseeds in a tight loop read the clock many times at the same value; every one must still start
// a stream of its own, and so must reseeds at one clock reading.
TEST(RandomSeed, EveryReseedStartsAFreshStream) {
    constexpr std::uint64_t kReseeds = 100'000;
    std::vector<RandomEngine> byClock;
    std::vector<RandomEngine> atOneReading;
    for (std::uint64_t i = 0; i < kReseeds; ++i) {
        platform::Randomize();
        byClock.push_back(platform::ProcessRandom());
        atOneReading.push_back(RandomEngine::Reseeded(i, 123'456'789));
    }
    EXPECT_TRUE(AllWordsDistinct(byClock));
    EXPECT_TRUE(AllWordsDistinct(atOneReading));
}

// Random(n) draws from the engine that Randomize reseeds, which leaves the fixed seed's stream.
TEST(RandomSeed, RandomizeReseedsTheEngineOfRandom) {
    platform::Randomize();
    RandomEngine reseeded = platform::ProcessRandom();
    EXPECT_NE(RawStream(reseeded, 8), RawStream(RandomEngine(0), 8));
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(platform::Random(1'000'000), platform::Random(reseeded, 1'000'000));
    }
}

} // namespace
