#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# The whole test suite built with AddressSanitizer (leak checking included) and
# UndefinedBehaviorSanitizer: any finding fails its test. Arguments go to ctest.
#   ZANDOR_ASAN_BUILD  build folder (default build-asan, the preset's)
# The packaging tests are left out: a package of a sanitized build is no package anyone ships,
# and the sanitizers' metadata names the build folder, which those tests rightly refuse. So are the
# tests of the cross-built Windows game: nothing of what they run is built with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${ZANDOR_ASAN_BUILD:-build-asan}"
cmake --preset asan-ubsan -B "$build" >/dev/null
cmake --build "$build"

# The same options as the asan-ubsan test preset; the game started by the end-to-end tests
# inherits them. A suppression that was used is not listed at the end: the tests read every
# line the game writes to its standard error.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/valgrind/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j 8 -LE 'packaging|cross-built' "$@"
