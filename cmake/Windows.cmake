# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The Windows build: the Win32 helpers and, with the window, the Win32 toolkit beneath the
# component layer; the program's resources and the benchmark's bare Win32 window. Its tests run
# under Wine in prefixes of the build tree (tests/win32/wine.sh).
enable_language(RC)

if(CMAKE_CROSSCOMPILING AND KOCKADOBAS_WINE)
  # Test programs without a window; windows at 96 DPI; windows at 192 DPI. The 64-bit prefixes
  # run 32-bit programs too, so the builds of both targets can share one folder of them: one
  # base prefix, the others hard-linked copies of it. Each target has its own: a 32-bit and a
  # 64-bit program making their first windows at once in one prefix without a display can leave
  # one of them without a desktop, and a prefix on a display is one test's at a time.
  set(KOCKADOBAS_WINE_PREFIXES ${CMAKE_BINARY_DIR}/wine CACHE PATH "Where the Wine prefixes live")
  set(KOCKADOBAS_WINE_CONSOLE_PREFIX ${KOCKADOBAS_WINE_PREFIXES}/${KOCKADOBAS_MINGW_TRIPLE}-console)
  set(KOCKADOBAS_WINE_PREFIX ${KOCKADOBAS_WINE_PREFIXES}/${KOCKADOBAS_MINGW_TRIPLE}-96)
  set(KOCKADOBAS_WINE_PREFIX_192 ${KOCKADOBAS_WINE_PREFIXES}/${KOCKADOBAS_MINGW_TRIPLE}-192)
  # Wine for every Windows program that a test runs: ctest runs the test programs with it in
  # the prefix without a display; the tests on a display give it theirs.
  set(KOCKADOBAS_WINE_SH ${PROJECT_SOURCE_DIR}/tests/win32/wine.sh)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KOCKADOBAS_WINE_SH} console ${KOCKADOBAS_WINE_CONSOLE_PREFIX})
endif()

add_subdirectory(platform/win32)
add_subdirectory(app/windows)
add_subdirectory(bench/floor-win32)
if(KOCKADOBAS_GUI)
  add_subdirectory(packaging/windows)
endif()
