#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# The step periods of the Windows build under Wine: bench_timers.exe (the windows preset, against
# the cached Windows Qt) with and without the game's window, on a private Xvfb with openbox and a
# fresh Wine prefix, then each interval's mean period / interval beside the bare Qt timers'.
# The Linux figures are docs/PERFORMANCE.md's (bench/perf/run.sh). Races: ZANDOR_BENCH_TIMER_RACES
# (default here 50: Wine's first start alone takes seconds).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"

build="$root/build-win"
cmake --preset windows >/dev/null
cmake --build --preset windows --target bench_timers

results="$build/results"
rm -rf "$results"
mkdir -p "$results"
work="$(mktemp -d)"
source scripts/lib/xvfb.sh
export WINEPREFIX="$work/prefix" HOME="$work" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  [[ -n "${openbox_pid:-}" ]] && kill "$openbox_pid" 2>/dev/null || true
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
if ! start_private_xvfb 100 119 "$results/xvfb.log"; then
  echo "No X display from :100 to :119 could be started (see $results/xvfb.log)." >&2
  exit 1
fi
export DISPLAY="$display"
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!

export ZANDOR_BENCH_RESULTS="$results" ZANDOR_BENCH_TIMER_RACES="${ZANDOR_BENCH_TIMER_RACES:-50}"
(cd "$results" && /usr/lib/wine/wine64 "$build/bench/perf/bench_timers.exe" --bare)
(cd "$results" && /usr/lib/wine/wine64 "$build/bench/perf/bench_timers.exe")

/usr/bin/python3 - "$results" <<'PY'
import json, sys
d = sys.argv[1]
window = json.load(open(f"{d}/timers.json"))
bare = {i["interval"]: i for i in json.load(open(f"{d}/timers-bare.json"))["intervals"]}
print(f"Under Wine, {window['races']} races: mean step period / interval")
print("| interval | steps | mean period / interval | median race | worst race | bare Qt timers |")
print("|---|---|---|---|---|---|")
for i in window["intervals"]:
    print(f"| {i['interval']} ms | {i['steps']:.0f} | {i['meanRatio']:.4f} | {i['medianRaceRatio']:.4f} "
          f"| {i['worstRaceRatio']:.4f} | {bare[i['interval']]['meanRatio']:.4f} |")
j = window["judgeDelayPaintedMs"]
print(f"judge delay to the painted label: median {j['median']:.1f} ms, p99 {j['p99']:.1f} ms")
PY
