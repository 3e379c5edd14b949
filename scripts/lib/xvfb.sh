# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X server of their own.
#
# start_private_xvfb LOG
#   starts Xvfb (1280x1024x24) on a display it picks itself, its output in LOG; sets `display`
#   (":N") and `xvfb_pid`, or returns 1 with both empty when it could not be started. The server
#   takes a free display and reports its number once it listens (-displayfd), so scripts and
#   tests that start servers at the same moment never collide. The caller stops the server by
#   its process id (stop_private_xvfb).
start_private_xvfb() {
  local log="$1" number_file n=""
  display=""
  xvfb_pid=""
  number_file="$(mktemp)" || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >"$log" 2>&1 &
  xvfb_pid=$!
  # The number comes with a newline once the server accepts connections (20 s at most).
  for _ in $(seq 400); do
    if [[ "$(wc -l <"$number_file")" -ge 1 ]]; then
      n="$(head -n 1 "$number_file")"
      break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$number_file"
  if [[ "$n" =~ ^[0-9]+$ ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":$n"
    return 0
  fi
  stop_private_xvfb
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
