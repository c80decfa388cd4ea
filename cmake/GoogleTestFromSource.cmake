# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# GoogleTest built from its source tree for a cross build (Debian: googletest, no download). It
# names its targets GTest::gtest_main etc., as find_package(GTest) does for a native build.
set(KOCKADOBAS_GTEST_SOURCE_DIR /usr/src/googletest
    CACHE PATH "GoogleTest source tree, built with the tests when cross-compiling")
if(NOT EXISTS ${KOCKADOBAS_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${KOCKADOBAS_GTEST_SOURCE_DIR} (Debian: googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
# Its own sources are not held to our warning flags.
add_subdirectory(${KOCKADOBAS_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main gmock gmock_main)
  target_compile_options(${target} PRIVATE -w)
endforeach()

# The test lists are read when ctest runs (under the emulator), not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
