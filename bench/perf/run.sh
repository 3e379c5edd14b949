#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Measures Zandor against its performance limits on this machine, in one run, and writes
# docs/PERFORMANCE.md with its chart docs/performance.png. Installs what is missing, builds the
# benchmarks in build-bench/ (the bench preset) and runs them on a private Xvfb. The timer
# benchmarks take most of the time; their race counts can be lowered for a trial run
# (ZANDOR_BENCH_TIMER_RACES=20 ...).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"

bash scripts/install-deps.sh --tests

# The bench preset: build-bench/, RelWithDebInfo, no tests.
build="$root/build-bench"
cmake --preset bench >/dev/null
cmake --build --preset bench

results="$build/results"
rm -rf "$results"
mkdir -p "$results"
runtime="$(mktemp -d)"
chmod 700 "$runtime"

# A private X server on a display of its own choosing, stopped by its process id at the end.
source scripts/lib/xvfb.sh
cleanup() {
  stop_private_xvfb
  rm -rf "$runtime"
}
trap cleanup EXIT
if ! start_private_xvfb "$results/xvfb.log"; then
  echo "No private X server could be started (see $results/xvfb.log)." >&2
  exit 1
fi

commit="$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
git diff --quiet HEAD -- . ':!docs' 2>/dev/null || commit="$commit with local changes"

export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
export ZANDOR_BENCH_RESULTS="$results" ZANDOR_BENCH_XSERVER_PID="$xvfb_pid"
# Xvfb has no -version option: the server's name and version come from its Debian package.
xserver="Xvfb $(dpkg-query -W -f='${Version}' xvfb 2>/dev/null || true)"
export ZANDOR_BENCH_COMMIT="$commit" ZANDOR_BENCH_XSERVER="${xserver% }"

bench="$build/bench/perf"
echo "== repaint per step";          "$bench/bench_repaint"
echo "== instructions (callgrind)";  "$bench/bench_cost" 2>"$results/callgrind.log" || {
  cat "$results/callgrind.log" >&2
  exit 1
}
echo "== bare Qt timers";            "$bench/bench_timers" --bare
echo "== timer fidelity";            "$bench/bench_timers"
echo "== start-up and memory";       "$bench/bench_startup"
echo "== CPU in typical races";      "$bench/bench_cpu"

mkdir -p docs
"$bench/bench_report" "$results" bench/perf/PERFORMANCE.md.in docs/PERFORMANCE.md \
  docs/performance.png
