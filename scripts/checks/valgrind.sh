#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# valgrind memcheck of whole sessions: the four windows' session test on the offscreen platform
# (start, a race, a bet won, a refusal, an unreadable stake, New, each dialog, Exit), and the game
# itself on a private Xvfb, played from the keyboard (a race, Restart, another race, New, How to
# start, Ctrl+S), each key waiting for what it does.
# Any memory error and any leak of the program's own fail the check; tests/valgrind/zandor.supp
# covers platform libraries only.
#   ZANDOR_CI_BUILD  the build folder to use (default build-ci, which scripts/test.sh builds)
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${ZANDOR_CI_BUILD:-build-ci}"
command -v valgrind >/dev/null || { echo "valgrind: missing (Debian package valgrind)" >&2; exit 1; }
command -v convert >/dev/null || { echo "valgrind: convert missing (Debian package imagemagick)" >&2; exit 1; }
[[ -f "$build/CMakeCache.txt" ]] || cmake --preset ci -B "$build" >/dev/null
cmake --build "$build" --target test_whole_session Zandor

vg=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible
    --errors-for-leak-kinds=definite,indirect --num-callers=40 --error-exitcode=42
    --child-silent-after-fork=yes --suppressions="$PWD/tests/valgrind/zandor.supp")
status=0

echo "== valgrind: the whole session of the four windows"
log="$build/valgrind-session.log"
if ! QT_QPA_PLATFORM=offscreen "${vg[@]}" --log-file="$log" \
    "$build/tests/valgrind/test_whole_session" >"$build/valgrind-session.out" 2>&1; then
  status=1
  cat "$build/valgrind-session.out" "$log" >&2
fi
grep -E 'definitely lost|indirectly lost|ERROR SUMMARY' "$log" || true

echo "== valgrind: the game on Xvfb"
source scripts/lib/xvfb.sh
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb "$build/valgrind-xvfb.log" ||
  { echo "valgrind: no private X server could be started (see $build/valgrind-xvfb.log)" >&2; exit 1; }

log="$build/valgrind-game.log"
DISPLAY="$display" QT_QPA_PLATFORM=xcb "${vg[@]}" --log-file="$log" "$build/app/Zandor" \
  >"$build/valgrind-game.out" 2>&1 &
game_pid=$!
key() { DISPLAY="$display" xdotool key --window "$1" "$2"; }
# wait_for BOUND WHAT COMMAND...: runs COMMAND until it succeeds; after BOUND seconds, names WHAT
# as not seen and fails the check. Under memcheck the game runs many times slower than usual,
# hence the generous bounds; a healthy run takes a few seconds per step.
wait_for() {
  local bound="$1" what="$2" end
  shift 2
  end=$((SECONDS + bound))
  until "$@"; do
    if ((SECONDS >= end)); then
      echo "valgrind: $what not seen within $bound s" >&2
      status=1
      return 1
    fi
    sleep 0.2 # the poll's period
  done
}
# The winner's label is drawn inside the Winner panel, under its caption (window coordinates,
# the menu bar included): one colour while it is empty, more once a name is drawn.
winner_colours() {
  DISPLAY="$display" import -window "$id" png:- 2>/dev/null |
    convert png:- -crop 170x22+490+56 +repage -format %k info:- 2>/dev/null
}
winner_named() { [[ "$(winner_colours)" -gt 1 ]]; }
winner_empty() { [[ "$(winner_colours)" -eq 1 ]]; }
how_to_start() { DISPLAY="$display" xdotool search --onlyvisible --name '^How to Start' | head -1; }
how_to_start_open() { [[ -n "$(how_to_start)" ]]; }
how_to_start_closed() { [[ -z "$(how_to_start)" ]]; }
# The session from the keyboard; it stops at the first step whose outcome was not seen.
play() {
  DISPLAY="$display" xdotool windowfocus --sync "$id"
  wait_for 60 "the empty winner's label" winner_empty || return
  key "$id" Return # Start has the focus: a race
  wait_for 180 "the first race's winner" winner_named || return
  key "$id" alt+r # Restart
  wait_for 60 "Restart emptying the winner's label" winner_empty || return
  key "$id" alt+s # another race (Restart has the focus now)
  wait_for 180 "the second race's winner" winner_named || return
  key "$id" ctrl+n # New
  wait_for 60 "New emptying the winner's label" winner_empty || return
  key "$id" F1 # How to start; its Back button has the focus
  wait_for 60 "How to start opening" how_to_start_open || return
  key "$(how_to_start)" Return
  wait_for 60 "How to start closing" how_to_start_closed
}
id="$(DISPLAY="$display" timeout 120 xdotool search --sync --onlyvisible --name '^Zandor$' | head -1)"
if [[ -z "$id" ]]; then
  echo "valgrind: the game's window did not appear" >&2
  status=1
else
  play || true
  key "$id" ctrl+s # Exit
  if ! timeout 120 tail --pid="$game_pid" -f /dev/null; then
    echo "valgrind: the game did not end after Ctrl+S" >&2
    status=1
  fi
  if ! wait "$game_pid"; then
    status=1
    cat "$build/valgrind-game.out" "$log" >&2
  fi
  game_pid=""
fi
grep -E 'definitely lost|indirectly lost|ERROR SUMMARY' "$log" || true
exit "$status"
