# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Run by cpack before it makes a package, after the other scripts of CPACK_PRE_BUILD_SCRIPTS:
# with SOURCE_DATE_EPOCH set, every file and folder to be packaged takes that time, so that the
# package does not depend on when the tree was built (the archives and the installer keep each
# file's time).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not seconds since 1970")
endif()
file(GLOB_RECURSE paths LIST_DIRECTORIES true ${CPACK_TOPLEVEL_DIRECTORY}/*)
execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH}
                        ${CPACK_TOPLEVEL_DIRECTORY} ${paths} COMMAND_ERROR_IS_FATAL ANY)
