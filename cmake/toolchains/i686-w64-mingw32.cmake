# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Windows, 32-bit (i686-w64-mingw32), built with mingw-w64:
#   cmake -S . -B build/win32-i686 --toolchain cmake/toolchains/i686-w64-mingw32.cmake
set(KOCKADOBAS_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
