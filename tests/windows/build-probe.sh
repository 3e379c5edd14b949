#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Cross-builds the Windows probe with the windows-probe preset into BINARY_DIR, for the tests that
# run it under Wine, with the generator of CMAKE_GENERATOR when set (the enclosing build's).
# Exits 77 (CTest: skipped) when mingw-w64 or the generator's build tool is not installed.
#   build-probe.sh SOURCE_DIR BINARY_DIR
set -euo pipefail
source_dir="$1"
binary_dir="$2"

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "SKIP: x86_64-w64-mingw32-g++-posix is not installed (Debian package g++-mingw-w64-x86-64-posix)"
  exit 77
fi
source "$source_dir/scripts/lib/generator.sh"
generator_args
# The compiler and linker flags of the environment are the host build's (a distribution's build
# exports its own, -Wl,-z,relro among them, which mingw-w64's linker refuses): the cross build
# takes only the toolchain file's and the preset's.
unset CPPFLAGS CFLAGS CXXFLAGS LDFLAGS

cmake -S "$source_dir" --preset windows-probe "${generator_args[@]}" -B "$binary_dir" >/dev/null
cmake --build "$binary_dir"
