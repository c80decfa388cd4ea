// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// libFuzzer target over the dice roll logic: conversion, roll and description of four arbitrary
// texts, checked against independent references (the conversion against the shared one in
// tests/reference/IntegerSyntax.h).
//
// Input: four texts, each read with FuzzedDataProvider::ConsumeRandomLengthString: a backslash
// followed by any other byte ends a text, two backslashes stand for one. So "1\n6\n0\n0" holds
// the texts "1", "6", "0", "0". Texts may have any length and hold any byte.

#include "platform/runtime/SysUtils.h"
#include "roll/DiceRoll.h"
#include "roll/RollDescription.h"
#include "tests/reference/IntegerSyntax.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "invariant broken: %s [%s]\n", what, detail.c_str());
    std::abort();
}

void Check(bool ok, const char* what, const std::string& detail = {}) {
    if (!ok) {
        Fail(what, detail);
    }
}

std::string ErrorText(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

// Message() keeps bytes after a NUL that what() cannot show.
void CheckMessage(const platform::EConvertError& e, const std::string& text, const char* what) {
    Check(e.Message() == ErrorText(text), what, e.Message());
    Check(std::string_view(e.what()) == std::string_view(e.Message().c_str()),
          "what() is Message()", e.Message());
}

std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Converts one text; nullopt on a conversion failure, whose message is checked here.
std::optional<std::int32_t> Parse(const std::string& text) {
    try {
        return roll::ParseSettingValue(text);
    } catch (const platform::EConvertError& e) {
        CheckMessage(e, text, "ParseSettingValue message");
        return std::nullopt;
    }
}

void CheckValue(const std::string& text, const std::optional<std::int32_t>& got) {
    const std::optional<std::int32_t> want = reference::IntegerValue(text);
    if (!want) {
        Check(!got, "ParseSettingValue accepts an invalid text", text);
        return;
    }
    Check(got.has_value(), "ParseSettingValue rejects a valid text", text);
    Check(*got == *want, "ParseSettingValue value", text + " -> " + std::to_string(*got));
}

// The sentence as plain concatenation; the fixed pieces hold 78 characters in 84 UTF-8 bytes.
constexpr std::string_view P1 = "-szer dobsz ";
constexpr std::string_view P2 = " oldalú kockával, közben mindig hozzáadsz ";
constexpr std::string_view P3 = "-t, a legvégén pedig ";
constexpr std::string_view P4 = "-t!";
static_assert(P1.size() + P2.size() + P3.size() + P4.size() == 84);

void CheckDescription(const roll::SettingTexts& t) {
    const std::string got = roll::DescribeRoll(t);
    std::string want;
    want.append(t.RollCount).append(P1).append(t.SideCount).append(P2);
    want.append(t.EachRollAddend).append(P3).append(t.FinalAddend).append(P4);
    Check(got.size() == 84 + t.RollCount.size() + t.SideCount.size() + t.EachRollAddend.size() +
                            t.FinalAddend.size(),
          "DescribeRoll length", got);
    Check(got == want, "DescribeRoll text", got);
}

// The total of a roll lies in [lo, hi] modulo 2^32, where every roll adds draw + K + 1 with
// draw in 0 .. m-1 (m > 0), 0 (m = 0) or m+1 .. 0 (m < 0), and L is added once.
void CheckTotal(const roll::RollSettings& s, std::int32_t total) {
    const std::string detail = std::to_string(s.RollCount) + "d" + std::to_string(s.SideCount) +
                               "+" + std::to_string(s.EachRollAddend) + "+" +
                               std::to_string(s.FinalAddend) + " = " + std::to_string(total);
    if (s.RollCount <= 0) {
        Check(total == s.FinalAddend, "a count of 0 or less gives L", detail);
        return;
    }
    const std::int64_t m = s.SideCount;
    const std::int64_t drawLo = m < 0 ? m + 1 : 0;
    const std::int64_t drawHi = m > 0 ? m - 1 : 0;
    const std::int64_t n = s.RollCount;
    const std::int64_t k = s.EachRollAddend;
    const std::int64_t lo = n * (drawLo + k + 1) + s.FinalAddend;
    const std::int64_t hi = n * (drawHi + k + 1) + s.FinalAddend;
    if (hi - lo >= (std::int64_t{1} << 32)) {
        return; // every 32-bit value is possible
    }
    const std::uint32_t offset = static_cast<std::uint32_t>(total) - static_cast<std::uint32_t>(lo);
    Check(offset <= static_cast<std::uint64_t>(hi - lo), "total out of bounds", detail);
    if (drawLo == drawHi) {
        Check(total == Wrap(lo), "deterministic total", detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    roll::SettingTexts texts;
    texts.RollCount = provider.ConsumeRandomLengthString();
    texts.SideCount = provider.ConsumeRandomLengthString();
    texts.EachRollAddend = provider.ConsumeRandomLengthString();
    texts.FinalAddend = provider.ConsumeRandomLengthString();
    const std::array<const std::string*, 4> all = {&texts.RollCount, &texts.SideCount,
                                                   &texts.EachRollAddend, &texts.FinalAddend};

    std::array<std::optional<std::int32_t>, 4> values;
    const std::string* firstBad = nullptr;
    for (std::size_t i = 0; i < all.size(); ++i) {
        values[i] = Parse(*all[i]);
        CheckValue(*all[i], values[i]);
        if (!values[i] && !firstBad) {
            firstBad = all[i];
        }
    }

    CheckDescription(texts);

    roll::RollSettings settings;
    try {
        settings = roll::ParseRollSettings(texts);
    } catch (const platform::EConvertError& e) {
        Check(firstBad != nullptr, "ParseRollSettings fails on valid texts", e.what());
        CheckMessage(e, *firstBad, "ParseRollSettings names the first bad text");
        return 0;
    }
    if (firstBad) {
        Fail("ParseRollSettings accepts an invalid text", *firstBad);
    }
    Check(settings.RollCount == *values[0] && settings.SideCount == *values[1] &&
              settings.EachRollAddend == *values[2] && settings.FinalAddend == *values[3],
          "ParseRollSettings agrees with ParseSettingValue");

    // Bounded so that one input stays fast.
    if (settings.RollCount > 1000) {
        settings.RollCount = 1000;
    } else if (settings.RollCount < -1000) {
        settings.RollCount = -1000;
    }
    roll::ReseedRandom();
    const std::int32_t total = roll::RollDice(settings);
    CheckTotal(settings, total);

    const std::string shown = roll::ResultText(total);
    Check(shown == std::to_string(total), "ResultText", shown);
    Check(roll::ParseSettingValue(shown) == total, "ResultText reads back", shown);

    // Side counts from the input, drawn directly.
    const std::int32_t n = settings.SideCount;
    const std::int32_t draw = roll::DrawDie(n);
    Check(n > 0    ? (draw >= 0 && draw < n)
          : n == 0 ? draw == 0
                   : (draw <= 0 && draw > n),
          "DrawDie range", std::to_string(n) + " -> " + std::to_string(draw));
    return 0;
}
