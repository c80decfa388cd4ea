// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Module.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Module, ExecutablePathNamesThisTestProgram) {
    const std::string path = platform::win32::ExecutablePath();
    ASSERT_GT(path.size(), std::string("win32_tests.exe").size());
    EXPECT_EQ(path.substr(path.size() - 16), "\\win32_tests.exe");
    EXPECT_EQ(path[1], ':'); // a drive path
}

} // namespace
