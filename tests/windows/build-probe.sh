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

source "$source_dir/tests/windows/cross-build-env.sh"

cmake -S "$source_dir" --preset windows-probe "${generator_args[@]}" -B "$binary_dir" >/dev/null
cmake --build "$binary_dir"
