# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# WebAssembly with Debian's emscripten (em++ 3.1.6), for the browser toolkit (platform/web) and
# its unit tests under Node. scripts/web.sh configures build/web with this file.
# The unit tests run under Node (set before emscripten's own file, which would pick plain node).
# Node's fetch cannot read the module beside a test from a file path: the loader reads the disk.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's em++ runs its JavaScript optimiser under Node, which finds acorn (node-acorn) only on
# Node's module path. The setting is the build's own: configure time here, build time through
# the launchers, nothing in the user's environment or home.
set(KOCKADOBAS_NODE_PATH /usr/share/nodejs CACHE PATH "Where Node finds acorn for em++")
set(ENV{NODE_PATH} ${KOCKADOBAS_NODE_PATH})
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${KOCKADOBAS_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${KOCKADOBAS_NODE_PATH})

# C++ exceptions carry the conversion errors to the application's report: WebAssembly's own
# exception handling (Debian ships its libraries as the "-except" variants). Emscripten's
# JavaScript-based catching would route every call that may unwind through a JavaScript
# trampoline, thousands of them while the form is built.
# Link-time optimisation and emscripten's small allocator: a module about a tenth smaller, which
# compiles and builds the form sooner. The site's build (MinSizeRel) optimises for size alone
# (-Oz, the compiler's and at the link wasm-opt's), after CMake's -Os: 2.6 KB less.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -flto -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1")
add_compile_options($<$<CONFIG:MinSizeRel>:-Oz>)
add_link_options($<$<CONFIG:MinSizeRel>:-Oz>)
