// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Costs of the dice roll logic. The roll benchmarks count dice as items, so items_per_second is
// dice per second and its inverse the time of one die.

#include "roll/DiceRoll.h"
#include "roll/RollDescription.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

void RollDice(benchmark::State& state, roll::RollSettings settings) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings);
        benchmark::DoNotOptimize(roll::RollDice(settings));
    }
    state.SetItemsProcessed(state.iterations() * settings.RollCount);
}
BENCHMARK_CAPTURE(RollDice, 1D6, roll::RollSettings{1, 6, 0, 0});
BENCHMARK_CAPTURE(RollDice, 99D99 + 99 + 99, roll::RollSettings{99, 99, 99, 99});

// One roll request as the button makes it: reseed, convert, describe, roll, result text.
void RollRequest(benchmark::State& state) {
    const roll::SettingTexts texts{"99", "99", "99", "99"};
    for (auto _ : state) {
        roll::ReseedRandom();
        const roll::RollSettings settings = roll::ParseRollSettings(texts);
        benchmark::DoNotOptimize(roll::DescribeRoll(texts));
        benchmark::DoNotOptimize(roll::ResultText(roll::RollDice(settings)));
    }
    state.SetItemsProcessed(state.iterations() * 99);
}
BENCHMARK(RollRequest);

void ReseedRandom(benchmark::State& state) {
    for (auto _ : state) {
        roll::ReseedRandom();
    }
}
BENCHMARK(ReseedRandom);

void DescribeRoll(benchmark::State& state, roll::SettingTexts texts) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts);
        benchmark::DoNotOptimize(roll::DescribeRoll(texts));
    }
}
BENCHMARK_CAPTURE(DescribeRoll, start values, roll::SettingTexts{"1", "6", "0", "0"});
BENCHMARK_CAPTURE(DescribeRoll, longest, roll::SettingTexts{"99", "áé", "-9", "$F"});

void ParseSettingValue(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(roll::ParseSettingValue(text));
    }
}
BENCHMARK_CAPTURE(ParseSettingValue, decimal, std::string("99"));
BENCHMARK_CAPTURE(ParseSettingValue, hexadecimal, std::string(" $A"));

void ParseSettingValueInvalid(benchmark::State& state) {
    const std::string text = "x";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(roll::ParseSettingValue(text));
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(ParseSettingValueInvalid);

} // namespace

BENCHMARK_MAIN();
