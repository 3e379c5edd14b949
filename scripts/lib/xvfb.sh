# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X server of their own.
#
# start_private_xvfb FIRST LAST LOG
#   starts Xvfb (1280x1024x24) on the first free display from :FIRST to :LAST, its output in LOG;
#   sets `display` (":N") and `xvfb_pid`, or returns 1 with both empty when none could be started.
#   The caller stops the server by its process id (stop_private_xvfb).
start_private_xvfb() {
  local first="$1" last="$2" log="$3" n
  display=""
  xvfb_pid=""
  for n in $(seq "$first" "$last"); do
    [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [[ -e "/tmp/.X11-unix/X$n" ]] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [[ -e "/tmp/.X11-unix/X$n" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
      display=":$n"
      return 0
    fi
    stop_private_xvfb
  done
  return 1
}

# Stops the server start_private_xvfb started, if any.
stop_private_xvfb() {
  if [[ -n "${xvfb_pid:-}" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
}
