# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Runs clang-format --dry-run -Werror over the C++ files of the tree's source folders (build
# trees hold generated code and are left out); a file that it would change fails the check.
# usage: cmake -DCLANG_FORMAT=PATH -DSOURCE_DIR=PATH -P CheckFormat.cmake
set(files "")
foreach(folder app bench cmake platform roll tests)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ files under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format would change the files above (run clang-format -i on them)")
endif()
message(STATUS "${count} files formatted as clang-format writes them")
