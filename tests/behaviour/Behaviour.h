// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The table of the window's behaviours (behaviours.jsonl, whose head says what a row holds), as
// the build writes it for C++: each suite that replays it plays a row's steps on its toolkit and
// checks what must follow.

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace behaviour {

struct Step {
    std::string verb;   // key, click, type, paste
    std::string target; // the key, or the control
    std::u16string text;
    int times; // a paste's text repeated
};

using Texts = std::vector<std::pair<std::string, std::u16string>>;

struct Row {
    std::string name;
    bool start;
    Texts boxes;
    std::string focus;
    std::vector<Step> steps;
    Texts then;
    std::vector<std::pair<std::string, std::string>> pending; // suite, what it lacks

    // What must follow, by its name ("focus", "Edit2", "result", ...), when the row says.
    std::optional<std::u16string> Then(const std::string& what) const {
        const auto found = std::find_if(then.begin(), then.end(),
                                        [&what](const auto& pair) { return pair.first == what; });
        return found == then.end() ? std::nullopt : std::optional(found->second);
    }

    // What the suite's toolkit does not do yet of this row; "" when it does all of it.
    std::string Pending(const std::string& suite) const {
        const auto found = std::find_if(pending.begin(), pending.end(),
                                        [&suite](const auto& pair) { return pair.first == suite; });
        return found == pending.end() ? std::string() : found->second;
    }

    // The text a step brings: its text as many times as it says.
    static std::u16string Text(const Step& step) {
        std::u16string text;
        for (int i = 0; i < step.times; ++i) {
            text += step.text;
        }
        return text;
    }

    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

inline const std::vector<Row>& Rows() {
    using namespace std::string_literals; // the texts hold NUL characters too
    static const std::vector<Row> rows =
#include "behaviours.inc"
        ;
    return rows;
}

// Whether Label5's text is what the row expects: the text itself, "A..B" a whole number from A
// to B, or "unchanged" as before the steps.
inline bool ResultHolds(const std::u16string& expected, const std::u16string& result,
                        const std::u16string& before) {
    if (expected == u"unchanged") {
        return result == before;
    }
    const std::size_t dots = expected.find(u"..");
    if (dots == std::u16string::npos) {
        return result == expected;
    }
    const auto number = [](std::u16string_view text) -> std::optional<long long> {
        const bool negative = !text.empty() && text.front() == u'-';
        text.remove_prefix(negative ? 1 : 0);
        if (text.empty() || text.size() > 12) {
            return std::nullopt;
        }
        long long value = 0;
        for (const char16_t c : text) {
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
            value = value * 10 + (c - u'0');
        }
        return negative ? -value : value;
    };
    const auto low = number(std::u16string_view(expected).substr(0, dots));
    const auto high = number(std::u16string_view(expected).substr(dots + 2));
    const auto value = number(result);
    return low && high && value && *low <= *value && *value <= *high;
}

} // namespace behaviour
