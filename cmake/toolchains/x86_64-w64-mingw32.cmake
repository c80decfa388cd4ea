# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Windows, 64-bit (x86_64-w64-mingw32), built with mingw-w64:
#   cmake -S . -B build/win32-x86_64 --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake
set(KOCKADOBAS_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
