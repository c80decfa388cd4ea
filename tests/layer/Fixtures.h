// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// What the tests of the layer on the recording toolkit share: a recording of their own for each
// test, and tables whose rows name their tests.

#include "RecordingToolkit.h"
#include "TestForm.h"
#include "platform/widgets/Forms.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace layertest {

// A test's name for a row: the words of its description, each begun in capitals, without the
// rest ("ShowHint, then ParentShowHint true" -> "ShowHintThenParentShowHintTrue").
inline std::string RowName(const std::string& description) {
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric) {
            wordStart = true;
            continue;
        }
        name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return name;
}

// Every test starts with a recording of its own and the default error report.
template <class Base = ::testing::Test> class Recording : public Base {
protected:
    void SetUp() override {
        recording::Toolkit().Reset();
        platform::Application->OnException = nullptr;
    }
    void TearDown() override { platform::Application->OnException = nullptr; }

    static recording::RecordingToolkit& Toolkit() { return recording::Toolkit(); }
};

using RecordingTest = Recording<>;
template <class Row> using RecordingTable = Recording<::testing::TestWithParam<Row>>;

// A table's row, named by its description, which a failure shows too. A row's table writes the
// description first and unbraced: it initialises this base, not a member of it (which clang
// would ask braces for).
struct Row {
    Row(const char* text) : description(text) {}

    std::string description;

    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
        return out << row.description;
    }
};

// Names a table's test after its row's description.
struct NamedByDescription {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return RowName(info.param.description);
    }
};

} // namespace layertest
