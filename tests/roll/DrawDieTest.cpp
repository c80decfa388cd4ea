// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/runtime/RandomEngine.h"
#include "roll/DiceRoll.h"
#include "tests/lib/TestPrinters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testlib::kMax;
using testlib::kMin;

struct Spread {
    std::int32_t n;
    std::uint64_t seed;
};

std::ostream& operator<<(std::ostream& os, const Spread& s) {
    return os << "n=" << s.n << " seed=" << s.seed;
}

// Upper chi-square quantile for a tail of 1e-4 (Wilson-Hilferty).
double ChiSquareLimit(double degrees) {
    constexpr double z = 3.719;
    const double a = 2.0 / (9.0 * degrees);
    return degrees * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// Chi-square of counts against a uniform draw over range values, sizes[b] of them in class b.
double ChiSquare(const std::vector<std::int64_t>& counts, const std::vector<std::int64_t>& sizes,
                 std::int64_t draws, std::int64_t range) {
    double sum = 0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
        const double expected =
            static_cast<double>(draws) * static_cast<double>(sizes[b]) / static_cast<double>(range);
        const double diff = static_cast<double>(counts[b]) - expected;
        sum += diff * diff / expected;
    }
    return sum;
}

class DrawDieSpread : public testing::TestWithParam<Spread> {};

// Draws over 0 .. n-1 (or n+1 .. 0), as offsets from 0, are counted twice: in at most 64 runs of
// nearly equal length, and by their residue modulo 3. The runs catch a modulo bias: with n =
// 3 * 2^29 the low third would be drawn 3/8 of the time. The residues catch the bias of a
// multiply-shift draw without its rejection step, which for that n favours offsets 0 and 1
// modulo 3 in the same ratio.
TEST_P(DrawDieSpread, IsUniformOverTheRange) {
    const auto [n, seed] = GetParam();
    constexpr std::int64_t kDraws = 64'000;
    const std::int64_t range = n < 0 ? -std::int64_t{n} : std::int64_t{n};
    const std::int64_t runs = std::min<std::int64_t>(range, 64);
    const std::int64_t residues = std::min<std::int64_t>(range, 3);

    platform::RandomEngine engine(seed);
    std::vector<std::int64_t> runCounts(static_cast<std::size_t>(runs));
    std::vector<std::int64_t> residueCounts(static_cast<std::size_t>(residues));
    for (std::int64_t i = 0; i < kDraws; ++i) {
        const std::int32_t draw = roll::DrawDie(engine, n);
        if (n > 0) {
            ASSERT_TRUE(draw >= 0 && draw < n) << draw;
        } else {
            ASSERT_TRUE(draw <= 0 && draw > n) << draw;
        }
        const std::int64_t offset = n > 0 ? draw : -std::int64_t{draw};
        ++runCounts[static_cast<std::size_t>(offset * runs / range)];
        ++residueCounts[static_cast<std::size_t>(offset % residues)];
    }

    std::vector<std::int64_t> runSizes;
    for (std::int64_t b = 0; b < runs; ++b) {
        runSizes.push_back(CeilDiv((b + 1) * range, runs) - CeilDiv(b * range, runs));
    }
    std::vector<std::int64_t> residueSizes;
    for (std::int64_t r = 0; r < residues; ++r) {
        residueSizes.push_back(CeilDiv(range - r, residues));
    }
    EXPECT_LT(ChiSquare(runCounts, runSizes, kDraws, range),
              ChiSquareLimit(static_cast<double>(runs - 1)));
    if (residues > 1) {
        EXPECT_LT(ChiSquare(residueCounts, residueSizes, kDraws, range),
                  ChiSquareLimit(static_cast<double>(residues - 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DrawDieSpread,
    testing::Values(Spread{2, 1}, Spread{3, 2}, Spread{6, 3}, Spread{6, 4}, Spread{20, 5},
                    Spread{64, 6}, Spread{99, 7}, Spread{1000, 8}, Spread{1'000'000'007, 9},
                    Spread{1'610'612'736, 10}, Spread{kMax, 11}, Spread{-2, 12}, Spread{-6, 13},
                    Spread{-99, 14}, Spread{-1'610'612'736, 15}, Spread{kMin + 1, 16},
                    Spread{kMin, 17}),
    [](const testing::TestParamInfo<Spread>& info) {
        return testlib::NamePart(info.param.n) + "_Seed" + std::to_string(info.param.seed);
    });

// From an engine of its own and from the process-wide one.
TEST(DrawDie, RangesOfOneValueAlwaysGiveZero) {
    platform::RandomEngine engine(99);
    for (const std::int32_t n : {0, 1, -1}) {
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(roll::DrawDie(engine, n), 0) << "n=" << n;
            ASSERT_EQ(roll::DrawDie(n), 0) << "n=" << n;
        }
    }
}

} // namespace
