#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Bounded fuzzing of the stake: builds the libFuzzer targets of fuzz/ (ZANDOR_FUZZ) with clang and runs each for
# a fixed time from the seeds in fuzz/corpus/. A finding prints the input and fails the check.
#   ZANDOR_FUZZ_SECONDS  time per target (default 25)
#   ZANDOR_FUZZ_BUILD    build folder (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${ZANDOR_FUZZ_SECONDS:-25}"
build="${ZANDOR_FUZZ_BUILD:-build-fuzz}"

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (Debian package clang)" >&2; exit 1; }
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZANDOR_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target zandor_fuzzers

mkdir -p "$build/artifacts"

# Runs one fuzzer for the set time; its output goes to its log.
fuzz() {
  local target="$1" work
  # New inputs go to a scratch folder, never into the committed seeds.
  work="$(mktemp -d)"
  # The stake box fuzzer keeps one application for the whole run and never frees it, and the
  # platform libraries hold caches to the end: leaks are the sanitizer and valgrind runs' concern.
  local leaks=1
  [[ "$target" == stake_box ]] && leaks=0
  local status=0
  ASAN_OPTIONS="detect_leaks=${leaks}" QT_QPA_PLATFORM=offscreen \
    "$build/fuzz/fuzz_${target}" -max_total_time="$seconds" -max_len=256 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/${target}-" "$work" "fuzz/corpus/${target}" \
    >"$build/fuzz_${target}.log" 2>&1 || status=$?
  rm -rf "$work"
  return "$status"
}

# Both at once, each on its own core where there are two: the run takes the time of one.
targets=(str_to_int stake_box)
pids=()
for target in "${targets[@]}"; do
  echo "== fuzz_${target}: ${seconds} s"
  fuzz "$target" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if ! wait "${pids[$i]}"; then
    status=1
    echo "== fuzz_${target} found a fault" >&2
    grep -v '^#' "$build/fuzz_${target}.log" | tail -40 >&2
    for f in "$build/artifacts/${target}-"*; do
      [[ -e "$f" ]] && { echo "input $f:"; od -An -tx1 "$f" | head -8; } >&2
    done
  else
    echo "== fuzz_${target}"
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz_${target}.log" || true
  fi
done
exit "$status"
