#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# The step periods of the Windows build under Wine: bench_timers.exe (the windows preset, against
# the cached Windows Qt) with and without the game's window, on a private Xvfb with openbox and a
# fresh Wine prefix, then writes docs/PERFORMANCE-WINE.md: each interval's mean period / interval
# beside the bare Qt timers', and the judge's delay. The Linux figures are docs/PERFORMANCE.md's
# (bench/perf/run.sh). Races: ZANDOR_BENCH_TIMER_RACES (default here 50: Wine's first start
# alone takes seconds).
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
if ! start_private_xvfb "$results/xvfb.log"; then
  echo "No private X server could be started (see $results/xvfb.log)." >&2
  exit 1
fi
export DISPLAY="$display"
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!

export ZANDOR_BENCH_RESULTS="$results" ZANDOR_BENCH_TIMER_RACES="${ZANDOR_BENCH_TIMER_RACES:-50}"
(cd "$results" && /usr/lib/wine/wine64 "$build/bench/perf/bench_timers.exe" --bare)
(cd "$results" && /usr/lib/wine/wine64 "$build/bench/perf/bench_timers.exe")

commit="$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
git diff --quiet HEAD -- . ':!docs' 2>/dev/null || commit="$commit with local changes"
wine="$(/usr/lib/wine/wine64 --version 2>/dev/null || echo Wine)"

mkdir -p docs
/usr/bin/python3 - "$results" "$commit" "$wine" docs/PERFORMANCE-WINE.md <<'PY'
import datetime, json, sys
d, commit, wine, out = sys.argv[1:5]
window = json.load(open(f"{d}/timers.json"))
bare = {i["interval"]: i for i in json.load(open(f"{d}/timers-bare.json"))["intervals"]}
j = window["judgeDelayPaintedMs"]
lines = [
    "# Performance under Wine",
    "",
    f"Written by `bash bench/perf/run-wine.sh` on {datetime.date.today().isoformat()} "
    f"(commit {commit}); do not edit by hand, run the script again.",
    f"`bench_timers.exe` of the `windows` preset under {wine}, on Xvfb with openbox, "
    f"{window['races']} races; the Linux figures of the same measurement are in "
    "[PERFORMANCE.md](PERFORMANCE.md).",
    "",
    "Mean step period / interval:",
    "",
    "| interval | steps | mean period / interval | median race | worst race | bare Qt timers |",
    "|---|---|---|---|---|---|",
]
for i in window["intervals"]:
    lines.append(f"| {i['interval']} ms | {i['steps']:.0f} | {i['meanRatio']:.4f} "
                 f"| {i['medianRaceRatio']:.4f} | {i['worstRaceRatio']:.4f} "
                 f"| {bare[i['interval']]['meanRatio']:.4f} |")
lines += ["", f"The judge's delay to the painted label: median {j['median']:.1f} ms, "
          f"p99 {j['p99']:.1f} ms."]
text = "\n".join(lines) + "\n"
open(out, "w").write(text)
sys.stdout.write(text)
PY
