# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# The posix flavour gives std::thread and friends; windres runs mingw's own preprocessor.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZANDOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZANDOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZANDOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZANDOR_MINGW_PREFIX}-windres)

# Libraries and headers come from the mingw-w64 tree only; programs (the build's tools) from the
# host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZANDOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ and GCC run-time libraries are linked in, so the executables run without mingw's DLLs
# beside them (under Wine or on a plain Windows machine).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
