# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Run by cpack for each package, once it has installed the files to package
# (CPACK_PRE_BUILD_SCRIPTS). For the installer: configures the scripts' shared part
# (Kockadobas.nsh.in) and the uninstaller's script (Uninstall.nsi.in), which deletes exactly the
# files installed here, and compiles Uninstall.exe among them, so that the installer carries it
# and the .zip does not. The uninstaller of an installation for every user (ALL_USERS) is
# compiled beside them, into all-users/Uninstall.exe, which the installer puts in its place.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
  return()
endif()

set(installed ${CPACK_TEMPORARY_DIRECTORY})
set(KOCKADOBAS_UNINSTALLER ${installed}/Uninstall.exe)
file(REMOVE ${KOCKADOBAS_UNINSTALLER})
set(KOCKADOBAS_ALL_USERS_UNINSTALLER ${CPACK_TOPLEVEL_DIRECTORY}/all-users/Uninstall.exe)
file(REMOVE ${KOCKADOBAS_ALL_USERS_UNINSTALLER})
file(MAKE_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}/all-users)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${installed} ${installed}/*)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${installed} ${installed}/*)
set(directories ${entries})
list(REMOVE_ITEM directories ${files})
# The deepest folder first, each once it is empty.
list(SORT directories ORDER DESCENDING)
set(KOCKADOBAS_DELETE_FILES "")
foreach(file IN LISTS files)
  string(REPLACE / \\ file ${file})
  string(APPEND KOCKADOBAS_DELETE_FILES
         "  !insertmacro DELETE_INSTALLED \"\" \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(directory IN LISTS directories)
  string(REPLACE / \\ directory ${directory})
  string(APPEND KOCKADOBAS_DELETE_FILES "  RMDir \"$INSTDIR\\${directory}\"\n")
endforeach()

foreach(script Kockadobas.nsh Uninstall.nsi)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${CPACK_TOPLEVEL_DIRECTORY}/${script} @ONLY)
endforeach()
foreach(variant current-user all-users)
  set(defines "")
  set(uninstaller ${KOCKADOBAS_UNINSTALLER})
  if(variant STREQUAL "all-users")
    set(defines -DALL_USERS)
    set(uninstaller ${KOCKADOBAS_ALL_USERS_UNINSTALLER})
  endif()
  execute_process(
    COMMAND ${CPACK_INSTALLER_PROGRAM} ${CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS} ${defines}
            ${CPACK_TOPLEVEL_DIRECTORY}/Uninstall.nsi
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/Uninstall-${variant}.log "${output}")
  if(NOT result EQUAL 0 OR NOT EXISTS ${uninstaller})
    message(FATAL_ERROR "makensis could not compile the uninstaller (${variant}):\n${output}")
  endif()
endforeach()
