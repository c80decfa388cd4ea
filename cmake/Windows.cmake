# The Windows build: the Win32 helpers, the program's resources and the benchmark's bare Win32
# window. Its tests run under Wine in prefixes of the build tree (tests/win32/wine.sh).
if(KOCKADOBAS_GUI)
  message(FATAL_ERROR "The Qt window is not built for Windows: configure with -DKOCKADOBAS_GUI=OFF")
endif()
enable_language(RC)

if(CMAKE_CROSSCOMPILING AND KOCKADOBAS_WINE)
  # Test programs without a window; windows at 96 DPI; windows at 192 DPI.
  set(KOCKADOBAS_WINE_CONSOLE_PREFIX ${CMAKE_BINARY_DIR}/wine/console)
  set(KOCKADOBAS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
  set(KOCKADOBAS_WINE_PREFIX_192 ${CMAKE_BINARY_DIR}/wine/prefix-192)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/win32/wine.sh console
                                    ${KOCKADOBAS_WINE_CONSOLE_PREFIX})
endif()

add_subdirectory(platform/win32)
add_subdirectory(app/windows)
add_subdirectory(bench/floor-win32)
