# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# The libraries of the Windows game: a static Qt and libjpeg-turbo cross-built from Debian's
# source packages and cached per machine by scripts/windows/build-qt.sh and build-jpeg.sh. Their
# prefixes depend on the machine's cache and the build's key, so they are asked of the scripts;
# ZANDOR_WINDOWS_QT_PREFIX and ZANDOR_WINDOWS_JPEG_PREFIX override them, as CMake variables or as
# environment variables (which the scripts print back when they name a finished build).
function(zandor_windows_prefix script variable)
  if(NOT ${variable})
    execute_process(
      COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/windows/${script}" --print-prefix
      OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} "${prefix}" CACHE PATH "Prefix of a library cross-built for Windows")
  endif()
  if(NOT EXISTS "${${variable}}/lib")
    message(FATAL_ERROR "${${variable}} is not built yet: run bash scripts/windows/${script}")
  endif()
endfunction()

zandor_windows_prefix(build-qt.sh ZANDOR_WINDOWS_QT_PREFIX)
zandor_windows_prefix(build-jpeg.sh ZANDOR_WINDOWS_JPEG_PREFIX)

# The toolchain file looks for libraries under the mingw-w64 tree only; both prefixes join it.
list(APPEND CMAKE_FIND_ROOT_PATH "${ZANDOR_WINDOWS_QT_PREFIX}" "${ZANDOR_WINDOWS_JPEG_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${ZANDOR_WINDOWS_QT_PREFIX}" "${ZANDOR_WINDOWS_JPEG_PREFIX}")
set(Qt6_DIR "${ZANDOR_WINDOWS_QT_PREFIX}/lib/cmake/Qt6" CACHE PATH "" FORCE)
# Qt's code generators (moc, rcc, uic) run on the host and must be of the Windows Qt's version:
# the machine's own where they are (Debian 13), else the ones build-qt-host.sh built from the same
# source (ZANDOR_WINDOWS_QT_HOST_PATH in the environment overrides).
if(NOT QT_HOST_PATH)
  execute_process(
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/windows/build-qt-host.sh" --print-prefix
    OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(QT_HOST_PATH "${host}" CACHE PATH "Host Qt for moc, rcc and uic")
endif()
# Their CMake packages: lib/cmake in a Qt's own prefix, lib/<multiarch>/cmake in Debian's /usr.
# Always derived from QT_HOST_PATH (an earlier configure may have cached Qt's own guess).
file(GLOB host_info "${QT_HOST_PATH}/lib/cmake/Qt6HostInfo"
     "${QT_HOST_PATH}/lib/*/cmake/Qt6HostInfo")
if(NOT host_info)
  message(FATAL_ERROR "${QT_HOST_PATH} has no Qt host tools (no lib/cmake/Qt6HostInfo)")
endif()
list(GET host_info 0 host_info)
get_filename_component(host_cmake_dir "${host_info}" DIRECTORY)
set(QT_HOST_PATH_CMAKE_DIR "${host_cmake_dir}" CACHE PATH "CMake packages of the host Qt" FORCE)
# A static Qt links its plugins into the program only where the program asks: Debian's qt6-base
# (from 6.5 on) turns the automatic inclusion off by default, and without it Zandor.exe has no
# platform plugin and cannot start. On, the program gets Qt's defaults for Windows as an upstream
# Qt gives them: the windows platform plugin, the Windows styles and the image formats.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
# Only the cross-built libjpeg-turbo's .pc, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${ZANDOR_WINDOWS_JPEG_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Qt 6.8 is compiled with -fstack-protector-strong. Its checks (__stack_chk_fail) are in
# mingw-w64's run-time library from 12.0 on (Debian 13); before (Debian 12's 10.0) they are in
# GCC's libssp, linked in statically like the rest, last on the line, after every Qt library.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  extern "C" void __stack_chk_fail(void);
  int main() { __stack_chk_fail(); }]=] ZANDOR_MINGW_RUNTIME_HAS_STACK_CHECKS)
if(NOT ZANDOR_MINGW_RUNTIME_HAS_STACK_CHECKS)
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lssp")
endif()
