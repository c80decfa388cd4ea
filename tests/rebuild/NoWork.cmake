# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Run by the test rebuild_no_work: fails when a build of BUILD_DIR with NINJA would run a step,
# and names each step with ninja's reason for it.
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -n -d explain RESULT_VARIABLE status
                OUTPUT_VARIABLE steps ERROR_VARIABLE reasons)
if(status EQUAL 0 AND steps MATCHES "ninja: no work to do")
  return()
endif()
# A phony target without inputs (a folder's "all") is always "dirty" and runs nothing.
string(REGEX REPLACE "ninja explain: output [^\n]* of phony edge with no inputs doesn't exist\n" ""
                     reasons "${reasons}")
string(REGEX REPLACE "ninja explain: ([^ \n]*/)?all is dirty\n" "" reasons "${reasons}")
message("${steps}why:\n${reasons}")
message(FATAL_ERROR "A build with nothing changed does work (above; ninja exited with ${status})")
