#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# The newcomer's first command on a fresh Debian 12: a minimal root made with
# `debootstrap --variant=minbase bookworm` from this machine's own apt source, the tracked files
# of the work tree copied in, `bash scripts/play.sh` run there as root against a private Xvfb of
# the host (its socket bind-mounted into the root); the main window must appear, Ctrl+S
# must end it and play.sh must exit 0; then `cmake --install build` into a DESTDIR in the root,
# and the README's Package command (its tools installed by install-deps.sh --package).
#
# Everything runs in a private mount namespace, and each command in the root in a PID namespace
# of its own, so no mount is ever seen by the host and nothing started in the root outlives the
# check, however it ends; the trap still unmounts, kills and removes the root itself.
# Exits 77 (skipped) where it cannot run: not root, a tool missing, no mount namespace;
# scripts/test.sh fails on that under CI=true, as on a skipped test.
#
#   ZANDOR_FRESH_ROOT_CACHE    the downloaded .deb files, kept per machine
#                              (default /var/cache/zandor/fresh-root)
#   ZANDOR_FRESH_ROOT_TIMEOUT  seconds play.sh may take to show the window (default 3600)
#   ZANDOR_FRESH_ROOT_KEEP=1   keep the root after a failure, to look into it
#   ZANDOR_CI_BUILD            the folder for the logs (default build-ci)
set -euo pipefail
cd "$(dirname "$0")/../.."
tree="$PWD"
umask 022

note() { echo "fresh-root: $*"; }

# Where it cannot run: skipped, as a test is (scripts/test.sh fails on it under CI=true).
cannot_run() {
  echo "fresh-root: skipped: $*" >&2
  exit 77
}

if [[ -z "${ZANDOR_FRESH_ROOT_INSIDE:-}" ]]; then
  [[ $(id -u) -eq 0 ]] || cannot_run "needs root (debootstrap, chroot and mounts)"
  for tool in debootstrap unshare setpriv flock chroot Xvfb xdotool git; do
    command -v "$tool" >/dev/null ||
      cannot_run "$tool missing (Debian packages debootstrap util-linux coreutils xvfb xdotool git)"
  done
  # Every mount below lives in this private namespace and ends with it.
  unshare --mount --propagation private true 2>/dev/null ||
    cannot_run "no private mount namespace here (unshare --mount failed)"
  ZANDOR_FRESH_ROOT_INSIDE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

cache="${ZANDOR_FRESH_ROOT_CACHE:-/var/cache/zandor/fresh-root}"
timeout_s="${ZANDOR_FRESH_ROOT_TIMEOUT:-3600}"
logdir="${ZANDOR_CI_BUILD:-build-ci}"
mkdir -p "$logdir" "$cache/debootstrap" "$cache/apt/partial"
# One check at a time per machine shares the cache (apt locks it while it downloads).
exec 9>"$cache/lock"
if ! flock -n 9; then
  echo "fresh-root: waiting for another fresh-root check on this machine"
  flock 9
fi
logdir="$(cd "$logdir" && pwd)"
log="$logdir/fresh-root.log"
: >"$log"

step="preparing"
# One root per machine (the lock above): one that a killed run left is removed first.
root="$cache/root"
runner_pid=""
xvfb_pid=""
display=""

# A private X server on the first free display (-displayfd: no guessed number), which dies with
# this script however it ends. Sets display (":N").
start_xvfb() {
  local numberfile="$logdir/fresh-root-display" n=""
  : >"$numberfile"
  setpriv --pdeathsig KILL -- Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    8>"$numberfile" >"$logdir/fresh-root-xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    n="$(tr -dc 0-9 <"$numberfile")"
    [[ -n "$n" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [[ -n "$n" && -S "/tmp/.X11-unix/X$n" ]] || return 1
  display=":$n"
}

stop_xvfb() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
}

# The mount points at or below the root, deepest first.
mounts_in_root() {
  [[ -n "$root" ]] || return 0
  awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# Processes whose root folder is the fresh root (what a PID namespace's end did not take).
kill_in_root() {
  local signal="$1" p r
  for p in /proc/[0-9]*; do
    r="$(readlink "$p/root" 2>/dev/null)" || continue
    [[ "$r" == "$root" || "$r" == "$root/"* ]] && kill "-$signal" "${p#/proc/}" 2>/dev/null
  done
  return 0
}

# Ends what runs in the root and unmounts what is mounted in it (lazily where busy).
release_root() {
  local m
  kill_in_root TERM
  sleep 0.5
  kill_in_root KILL
  for m in $(mounts_in_root); do
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done
  if [[ -n "$(mounts_in_root)" ]]; then
    echo "fresh-root: still mounted, so the root is left at $root:" >&2
    mounts_in_root | sed 's/^/  /' >&2
    return 1
  fi
}

# Removes the root; never while anything is mounted in it (rm would reach the machine's files).
remove_root() {
  release_root || return 1
  rm -rf --one-file-system "$root"
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [[ -n "$runner_pid" ]]; then
    kill -KILL "$runner_pid" 2>/dev/null || true
    wait "$runner_pid" 2>/dev/null || true
  fi
  stop_xvfb
  if [[ -n "$root" && -d "$root" ]]; then
    if [[ $status -ne 0 && "${ZANDOR_FRESH_ROOT_KEEP:-}" == 1 ]]; then
      release_root && echo "fresh-root: the root is kept at $root" >&2
    else
      remove_root || status=1
    fi
  fi
  if [[ $status -ne 0 ]]; then
    echo "fresh-root: FAILED at step: $step (exit status $status)" >&2
    if [[ -s "$log" ]]; then
      echo "fresh-root: the last lines of $log:" >&2
      tail -n 40 "$log" | sed 's/^/  /' >&2
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a command in the root as root, with a newcomer's plain environment, in a PID namespace
# that ends (with everything in it) when the command or this script ends; the root's /proc
# shows that namespace only. In the background, so that a signal reaches the trap at once.
run_in_root() {
  setpriv --pdeathsig KILL -- unshare --pid --fork --kill-child --mount-proc="$root/proc" \
    chroot "$root" /usr/bin/env -i HOME=/root \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
    "$@" >>"$log" 2>&1 &
  runner_pid=$!
}

# Waits for the command started last; returns its status.
wait_runner() {
  local status=0
  wait "$runner_pid" || status=$?
  runner_pid=""
  return "$status"
}

# The machine's own Debian source: "URI SUITE" for each deb entry of a bookworm suite, from
# sources.list (one-line format) and sources.list.d/*.sources (deb822).
debian_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && $3 ~ /^bookworm/ { print $2, $3 }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk '
      function flush(  i, j, nu, ns, u, s) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          nu = split(uris, u, " "); ns = split(suites, s, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) if (s[j] ~ /^bookworm/) print u[i], s[j]
        }
        types = uris = suites = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "") }
      key == "types" { types = $0 } key == "uris" { uris = $0 }
      key == "suites" { suites = $0 } key == "enabled" { enabled = tolower($0) }
      END { flush() }' "$f"
  done
}

step="removing the root an earlier run left"
[[ -e "$root" ]] && remove_root

step="reading the machine's apt source"
mapfile -t sources < <(debian_sources | sort -u)
mirror="$(printf '%s\n' "${sources[@]}" | awk '$2 == "bookworm" { print $1; exit }')"
if [[ -z "$mirror" ]]; then
  echo "fresh-root: no bookworm entry in the machine's apt sources" >&2
  exit 1
fi
note "mirror $mirror"

started=$SECONDS
step="debootstrap --variant=minbase bookworm"
mkdir "$root"
note "$step into $root"
setpriv --pdeathsig KILL -- unshare --pid --fork --kill-child --mount-proc \
  debootstrap --variant=minbase --cache-dir="$cache/debootstrap" bookworm "$root" "$mirror" \
  >>"$log" 2>&1 &
runner_pid=$!
wait_runner
note "debootstrap done after $((SECONDS - started)) s"

step="preparing the root (apt sources, no services, /dev, the X socket)"
printf '%s\n' "${sources[@]}" | awk '{ print "deb", $1, $2, "main" }' >"$root/etc/apt/sources.list"
# Where this machine's apt takes its source's Release files as valid whatever their dates (a
# mirror of a fixed snapshot), the root's apt must too; nothing else of the machine's apt set-up
# goes in.
for option in Acquire::Check-Valid-Until Acquire::Check-Date; do
  if [[ "$(apt-config shell value "$option/b")" == "value='false'" ]]; then
    echo "$option \"false\";" >>"$root/etc/apt/apt.conf.d/50machine-mirror"
  fi
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
printf '#!/bin/sh\n# No service starts in this root.\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mount -t tmpfs -o mode=755,nosuid,size=16m tmpfs "$root/dev"
for node in null zero full random urandom tty; do
  touch "$root/dev/$node"
  mount --bind "/dev/$node" "$root/dev/$node"
done
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
ln -s /proc/self/fd "$root/dev/fd"
# Downloaded packages are kept per machine; what is installed is what play.sh asks for.
mount --bind "$cache/apt" "$root/var/cache/apt/archives"

if ! start_xvfb; then
  echo "fresh-root: Xvfb did not start (see $logdir/fresh-root-xvfb.log)" >&2
  exit 1
fi
# Only this server's socket goes into the root.
socket="/tmp/.X11-unix/X${display#:}"
mkdir -p "$root/tmp/.X11-unix"
chmod 1777 "$root/tmp/.X11-unix"
touch "$root$socket"
mount --bind "$socket" "$root$socket"

step="copying the tracked files of the work tree"
mkdir -p "$root/root/zandor"
git -C "$tree" ls-files -z --cached | while IFS= read -r -d '' f; do
  [[ -e "$f" || -L "$f" ]] && printf '%s\0' "$f"
done | tar -C "$tree" --null -T - -cf - | tar -C "$root/root/zandor" -xf -

step="bash scripts/play.sh (install, build, start)"
note "$step on $display; its output is in $log"
started=$SECONDS
run_in_root DISPLAY="$display" bash -c 'cd /root/zandor && exec bash scripts/play.sh'
window=""
until [[ -n "$window" ]]; do
  if ! kill -0 "$runner_pid" 2>/dev/null; then
    wait_runner && status=0 || status=$?
    echo "fresh-root: play.sh ended with status $status before the window appeared" >&2
    exit 1
  fi
  if ((SECONDS - started > timeout_s)); then
    echo "fresh-root: no window after $timeout_s s" >&2
    exit 1
  fi
  sleep 2
  window="$(DISPLAY="$display" xdotool search --onlyvisible --name '^Zandor$' 2>/dev/null |
    head -1)" || true
done
note "the window appeared after $((SECONDS - started)) s"
grep -m1 '^Installing:' "$log" | sed 's/^/fresh-root: play.sh /' || true

step="Ctrl+S ends the game, play.sh exits 0"
# Ctrl+S as a player types it (XTEST): the main window takes the keyboard itself when it opens.
# Sent again while the game still runs, in case the first came before the window was ready.
for _ in $(seq 15); do
  kill -0 "$runner_pid" 2>/dev/null || break
  DISPLAY="$display" xdotool key ctrl+s 2>>"$log" || true
  timeout 2 tail --pid="$runner_pid" -f /dev/null || true
done
if kill -0 "$runner_pid" 2>/dev/null; then
  echo "fresh-root: the game did not end after Ctrl+S" >&2
  exit 1
fi
wait_runner && status=0 || status=$?
if [[ $status -ne 0 ]]; then
  echo "fresh-root: play.sh exited with status $status" >&2
  exit 1
fi

step="cmake --install build into a DESTDIR"
run_in_root bash -c 'cd /root/zandor && DESTDIR=/root/destdir cmake --install build'
wait_runner
missing=0
for f in games/Zandor games/zandor share/man/man6/zandor.6.gz \
    share/applications/org.example.Zandor.desktop share/metainfo/org.example.Zandor.metainfo.xml \
    share/icons/hicolor/32x32/apps/org.example.Zandor.png \
    share/icons/hicolor/256x256/apps/org.example.Zandor.png share/doc/zandor/copyright; do
  if [[ ! -e "$root/root/destdir/usr/local/$f" ]]; then
    echo "fresh-root: not installed: /usr/local/$f" >&2
    missing=1
  fi
done
[[ $missing -eq 0 ]] || exit 1

step="the README's Package command (its tools, cpack -G DEB, lintian)"
run_in_root bash -c 'cd /root/zandor && bash scripts/install-deps.sh --package &&
  cd build && cpack -G DEB >/dev/null && lintian -EvIL +pedantic --fail-on error,warning zandor_*.deb'
wait_runner

# The kept packages that the mirror no longer has go, so that the cache does not grow run by run.
run_in_root apt-get autoclean -qq
wait_runner || true

step="cleaning up"
note "passed: play.sh showed the window, ended with status 0, the install is complete and the package is lintian-clean"
