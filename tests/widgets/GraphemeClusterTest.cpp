// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Where the layer ends each extended grapheme cluster, against every case of Unicode's own test
// of UAX #29 (GraphemeBreakTest.txt of the Unicode Character Database that the tables are
// generated from) that UTF-8 can hold: a case with a surrogate cannot be written in it.

#include "platform/widgets/Unicode.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string line;
    std::string text;                 // UTF-8
    std::vector<std::size_t> endings; // the byte offset after each cluster
};

// A line "÷ 0020 × 0308 ÷ # ...": code points, each break (÷) or none (×) between them.
bool Parse(const std::string& line, Case& parsed) {
    parsed = Case{line, {}, {}};
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string field;
    while (fields >> field) {
        if (field == "\xC3\xB7") { // ÷
            if (!parsed.text.empty()) {
                parsed.endings.push_back(parsed.text.size());
            }
        } else if (field != "\xC3\x97") { // ×
            const auto c = static_cast<char32_t>(std::stoul(field, nullptr, 16));
            if (c >= 0xD800 && c <= 0xDFFF) {
                return false;
            }
            platform::unicode::AppendUtf8(c, parsed.text);
        }
    }
    return !parsed.text.empty();
}

TEST(GraphemeClusterEnd, EndsEveryClusterOfUnicodesOwnTest) {
    std::ifstream file(KOCKADOBAS_GRAPHEME_BREAK_TEST);
    ASSERT_TRUE(file) << KOCKADOBAS_GRAPHEME_BREAK_TEST;
    int cases = 0;
    for (std::string line; std::getline(file, line);) {
        Case parsed;
        if (line.empty() || line[0] == '#' || !Parse(line, parsed)) {
            continue;
        }
        ++cases;
        std::vector<std::size_t> endings;
        for (std::size_t at = 0; at < parsed.text.size();) {
            at = platform::unicode::GraphemeClusterEnd(parsed.text, at);
            endings.push_back(at);
        }
        EXPECT_EQ(endings, parsed.endings) << parsed.line;
    }
    EXPECT_GT(cases, 0);
}

} // namespace
