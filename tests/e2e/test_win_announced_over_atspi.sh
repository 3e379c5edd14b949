#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Zandor tests: a win is announced to a screen reader over a real AT-SPI stack: a private Xvfb, a
# session bus of the test's own with the accessibility bus launcher on it, and a pyatspi
# listener (atspi_win_listener.py) that presses Start and counts the announcements.
# Usage: test_win_announced_over_atspi.sh GAME
# Exits 77 (skipped) where a tool it needs is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$1"
source "$here/../../scripts/lib/xvfb.sh"

launcher=/usr/libexec/at-spi-bus-launcher
for need in Xvfb dbus-daemon "$launcher"; do
  command -v "$need" >/dev/null || { echo "SKIP: $need is missing (scripts/packages/test-a11y.txt)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "SKIP: python3-pyatspi is missing (scripts/packages/test-a11y.txt)"; exit 77; }

work="$(mktemp -d)"
dbus_pid=""
launcher_pid=""
cleanup() {
  # The launcher ends its accessibility bus, and with it the registry daemon.
  [[ -n "$launcher_pid" ]] && { kill "$launcher_pid" 2>/dev/null || true; wait "$launcher_pid" 2>/dev/null || true; }
  [[ -n "$dbus_pid" ]] && { kill "$dbus_pid" 2>/dev/null || true; wait "$dbus_pid" 2>/dev/null || true; }
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work/xvfb.log" || { echo "SKIP: no Xvfb could start"; exit 77; }
export DISPLAY="$display"
mkdir -m 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" HOME="$work" GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS

# A session bus of our own: the game must not reach the player's desktop, and start-up would
# otherwise disable the bus when the variable is unset.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" 2>"$work/dbus.log" &
dbus_pid=$!
for _ in $(seq 100); do [[ -s "$work/address" ]] && break; sleep 0.05; done
[[ -s "$work/address" ]] || { echo "FAIL: the session bus did not start" >&2; cat "$work/dbus.log" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/address")"

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.05
done

status=0
/usr/bin/python3 "$here/atspi_win_listener.py" "$game" || status=$?
if [[ $status -ne 0 ]]; then
  echo "--- accessibility bus launcher" >&2
  cat "$work/launcher.log" >&2 || true
fi
exit "$status"
