# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that cross-build for Windows from a test: exits 77 (CTest: skipped) when
# mingw-w64 or the generator's build tool is missing, sets `generator_args` to the enclosing
# build's generator (scripts/lib/generator.sh), and drops the environment's compiler and linker
# flags, which are the host build's (a distribution's build exports its own, -Wl,-z,relro among
# them, which mingw-w64's linker refuses): the cross build takes only the toolchain file's and the
# preset's. Needs `source_dir`.
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "SKIP: x86_64-w64-mingw32-g++-posix is not installed (Debian package g++-mingw-w64-x86-64-posix)"
  exit 77
fi
source "$source_dir/scripts/lib/generator.sh"
generator_args
unset CPPFLAGS CFLAGS CXXFLAGS LDFLAGS
