#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# The newcomer's first command on a fresh Debian 13 (trixie) and a fresh Debian 12 (bookworm),
# whatever release this machine runs: for each, a minimal root made with
# `debootstrap --variant=minbase RELEASE` from this machine's own Debian mirror, the tracked files
# of the work tree copied in, `bash scripts/play.sh` run there as root against a private Xvfb of
# the host (its socket bind-mounted into the root); the main window must appear, Ctrl+S must end
# it and play.sh must exit 0; then `cmake --install build` into a DESTDIR in the root, and the
# README's Package command (its tools installed by install-deps.sh --package) with lintian.
# In the Debian 13 root the whole CTest suite of the ci preset follows (install-deps.sh --tests,
# cmake --preset ci, the build, ctest --preset ci), against the Windows Qt and libjpeg-turbo
# that this machine cross-built (scripts/windows/), mounted read-only at the same paths.
#
# The root's apt sources are the machine's Debian entries with the release swapped: the suites
# RELEASE, RELEASE-updates and RELEASE-security, each where the machine has its own release's
# twin (so one entry per suite of the machine's release is enough for every release).
#
# Everything runs in a private mount namespace, and each command in a root in a PID namespace of
# its own (the test suite also in a network namespace of its own, so that its X servers and the
# host's never meet), so no mount is ever seen by the host and nothing started in a root
# outlives the check, however it ends; the traps still unmount, kill and remove the root itself.
# Exits 77 (skipped) where it cannot run: not root, a tool missing, no mount namespace, no Debian
# entry in the machine's apt sources; scripts/test.sh fails on that under CI=true, as on a
# skipped test. Under CI=true no test of the suite in the root may be skipped either.
#
#   ZANDOR_FRESH_ROOT_RELEASES  the releases to check, in this order (default "trixie bookworm";
#                               under CI=true both must be there)
#   ZANDOR_FRESH_ROOT_SUITE     the releases whose root also runs the whole ci suite (default
#                               trixie, "" for none; under CI=true trixie must be there)
#   ZANDOR_FRESH_ROOT_CACHE     the downloaded .deb files and apt lists, kept per machine and per
#                               release (default /var/cache/zandor/fresh-root)
#   ZANDOR_FRESH_ROOT_TIMEOUT   seconds play.sh may take to show the window (default 3600)
#   ZANDOR_FRESH_ROOT_KEEP=1    keep a root after a failure, to look into it
#   ZANDOR_CI_BUILD             the folder for the logs (default build-ci)
#   ZANDOR_WINDOWS_QT_PREFIX, ZANDOR_WINDOWS_JPEG_PREFIX, ZANDOR_WINDOWS_QT_HOST_PATH
#                               the Windows libraries for the suite (default: where
#                               scripts/windows/build-qt.sh and build-jpeg.sh put them)
set -euo pipefail
cd "$(dirname "$0")/../.."
tree="$PWD"
umask 022

# Where it cannot run: skipped, as a test is (scripts/test.sh fails on it under CI=true).
cannot_run() {
  echo "fresh-root: skipped: $*" >&2
  exit 77
}

if [[ -z "${ZANDOR_FRESH_ROOT_INSIDE:-}" ]]; then
  [[ $(id -u) -eq 0 ]] || cannot_run "needs root (debootstrap, chroot and mounts)"
  for tool in debootstrap unshare setpriv flock chroot Xvfb xdotool git ip; do
    command -v "$tool" >/dev/null ||
      cannot_run "$tool missing (Debian packages debootstrap util-linux coreutils xvfb xdotool git iproute2)"
  done
  # Every mount below lives in this private namespace and ends with it.
  unshare --mount --propagation private true 2>/dev/null ||
    cannot_run "no private mount namespace here (unshare --mount failed)"
  ZANDOR_FRESH_ROOT_INSIDE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

cache="${ZANDOR_FRESH_ROOT_CACHE:-/var/cache/zandor/fresh-root}"
logdir="${ZANDOR_CI_BUILD:-build-ci}"
read -r -a releases <<<"${ZANDOR_FRESH_ROOT_RELEASES-trixie bookworm}"
read -r -a suite_releases <<<"${ZANDOR_FRESH_ROOT_SUITE-trixie}"
mkdir -p "$logdir" "$cache"
logdir="$(cd "$logdir" && pwd)"

# The Debian release a codename names, for the messages.
release_name() {
  case "$1" in
    bookworm) echo "Debian 12 (bookworm)" ;;
    trixie) echo "Debian 13 (trixie)" ;;
    forky) echo "Debian testing (forky)" ;;
    *) echo "Debian $1" ;;
  esac
}

# The whole check: each release in a process of its own (this script again, with
# ZANDOR_FRESH_ROOT_RELEASE set), every one run to its end even when another failed.
if [[ -z "${ZANDOR_FRESH_ROOT_RELEASE:-}" ]]; then
  if [[ "${CI:-}" == true ]]; then
    for must in trixie bookworm; do
      [[ " ${releases[*]} " == *" $must "* ]] || {
        echo "fresh-root: under CI=true $(release_name "$must") is checked too (ZANDOR_FRESH_ROOT_RELEASES)" >&2
        exit 1
      }
    done
    [[ " ${suite_releases[*]} " == *" trixie "* ]] || {
      echo "fresh-root: under CI=true the suite runs in the Debian 13 root (ZANDOR_FRESH_ROOT_SUITE)" >&2
      exit 1
    }
  fi
  declare -A seen
  for r in "${releases[@]}"; do
    [[ "$r" =~ ^[a-z]+$ ]] || { echo "fresh-root: not a Debian codename: $r" >&2; exit 2; }
    # One root per release: the same release twice would share it.
    [[ -z "${seen[$r]:-}" ]] || { echo "fresh-root: $r is named twice" >&2; exit 2; }
    seen[$r]=1
  done
  [[ ${#releases[@]} -gt 0 ]] || { echo "fresh-root: no release to check" >&2; exit 2; }
  # One check at a time per machine shares the caches (apt locks them while it downloads).
  exec 9>"$cache/lock"
  if ! flock -n 9; then
    echo "fresh-root: waiting for another fresh-root check on this machine"
    flock 9
  fi
  children=()
  stop_children() {
    local c
    trap '' INT TERM
    for c in "${children[@]}"; do kill -TERM "$c" 2>/dev/null || true; done
    for c in "${children[@]}"; do wait "$c" 2>/dev/null || true; done
    children=()
  }
  trap 'stop_children; exit 130' INT
  trap 'stop_children; exit 143' TERM
  trap 'stop_children' EXIT
  started=$SECONDS
  # The roots are made side by side: much of the time goes to downloads and dpkg, which
  # overlap well. The suite's tests alone wait for the other roots to be done (a build beside
  # them would slow the timed ones): those hold a shared lock on others.lock from the start (the
  # open file is handed down to them, so it is held before they run), and a suite takes it
  # exclusively before its tests. Each release runs in a process of its own, which gets TERM (and
  # cleans up) when this one ends, however it ends.
  declare -A pid_of
  for r in "${releases[@]}"; do
    rm -f "$logdir/fresh-root-$r-times.txt"
    if [[ " ${suite_releases[*]} " == *" $r "* ]]; then
      ZANDOR_FRESH_ROOT_RELEASE="$r" setpriv --pdeathsig TERM -- bash "$0" &
      pid_of[$r]=$!
      children+=($!)
    fi
  done
  exec 7>"$cache/others.lock"
  flock -s 7
  for r in "${releases[@]}"; do
    if [[ " ${suite_releases[*]} " != *" $r "* ]]; then
      ZANDOR_FRESH_ROOT_RELEASE="$r" setpriv --pdeathsig TERM -- bash "$0" &
      pid_of[$r]=$!
      children+=($!)
    fi
  done
  exec 7>&-
  failed=()
  skipped=()
  for r in "${releases[@]}"; do
    status=0
    wait "${pid_of[$r]}" || status=$?
    case $status in
      0) ;;
      77) skipped+=("$r") ;;
      *) failed+=("$r") ;;
    esac
  done
  children=()
  echo "fresh-root: times:"
  for r in "${releases[@]}"; do
    [[ -f "$logdir/fresh-root-$r-times.txt" ]] && sed "s/^/  $r: /" "$logdir/fresh-root-$r-times.txt"
  done
  echo "  every release: $((SECONDS - started)) s"
  if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fresh-root: FAILED for: ${failed[*]} (see above and $logdir/fresh-root-*.log)" >&2
    exit 1
  fi
  [[ ${#skipped[@]} -eq 0 ]] || exit 77
  echo "fresh-root: passed for: ${releases[*]}"
  exit 0
fi

# From here on: one release.
release="$ZANDOR_FRESH_ROOT_RELEASE"
name="$(release_name "$release")"
run_suite=0
[[ " ${suite_releases[*]} " == *" $release "* ]] && run_suite=1
timeout_s="${ZANDOR_FRESH_ROOT_TIMEOUT:-3600}"
rcache="$cache/$release"
mkdir -p "$rcache/debootstrap" "$rcache/archives/partial" "$rcache/lists/partial"
log="$logdir/fresh-root-$release.log"
ctest_log="$logdir/fresh-root-$release-ctest.log"
times_file="$logdir/fresh-root-$release-times.txt"
: >"$log"
: >"$times_file"

note() { echo "fresh-root[$release]: $*"; }
fail() {
  echo "fresh-root[$release]: $*" >&2
  exit 1
}

step="preparing"
step_started=$SECONDS
# Starts a step: its name for the messages, its clock for the times.
begin() {
  step="$1"
  step_started=$SECONDS
  step_cpu="$(child_cpu)"
  note "$step"
}
# The processor time of this script's finished children, in seconds (what a machine with fewer
# cores spends at least on a step, divided by their number).
ticks="$(getconf CLK_TCK)"
child_cpu() {
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%d\n", ($14 + $15) / t }' "/proc/$$/stat"
}
step_cpu=0
# Ends the step: its time goes to the times file (label $1), the wall clock's and the processors'.
took() {
  local s=$((SECONDS - step_started)) c=$(($(child_cpu) - step_cpu))
  echo "$1: ${s} s (processor ${c} s)" >>"$times_file"
  note "$1 took $s s (processor time $c s)"
}

# One root per release and machine (the lock): one that a killed run left is removed first.
root="$rcache/root"
runner_pid=""
xvfb_pid=""
display=""
# Set once a failure's details are shown (the log's last lines are not shown again).
shown=""

# A private X server on the first free display (-displayfd: no guessed number), which dies with
# this script however it ends. Sets display (":N").
start_xvfb() {
  local numberfile="$logdir/fresh-root-$release-display" n=""
  : >"$numberfile"
  setpriv --pdeathsig KILL -- Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    8>"$numberfile" >"$logdir/fresh-root-$release-xvfb.log" 2>&1 &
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
    echo "fresh-root[$release]: still mounted, so the root is left at $root:" >&2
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
  # A second signal (Ctrl+C reaches this process and the one that started it) must not cut
  # the clean-up short.
  trap - EXIT
  trap '' INT TERM
  echo "all: ${SECONDS} s (processor $(child_cpu) s)" >>"$times_file"
  if [[ -n "$runner_pid" ]]; then
    kill -KILL "$runner_pid" 2>/dev/null || true
    wait "$runner_pid" 2>/dev/null || true
  fi
  stop_xvfb
  if [[ -n "$root" && -d "$root" ]]; then
    if [[ $status -ne 0 && "${ZANDOR_FRESH_ROOT_KEEP:-}" == 1 ]]; then
      release_root && echo "fresh-root[$release]: the root is kept at $root" >&2
    else
      remove_root || status=1
    fi
  fi
  if [[ $status -ne 0 ]]; then
    echo "fresh-root[$release]: FAILED at step: $step (exit status $status)" >&2
    if [[ -s "$log" && -z "$shown" ]]; then
      echo "fresh-root[$release]: the last lines of $log:" >&2
      tail -n 40 "$log" | sed 's/^/  /' >&2
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The plain environment of a newcomer's root shell, and the command.
root_command=(chroot "$root" /usr/bin/env -i HOME=/root
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb)

# Runs a command in the root as root, with a newcomer's plain environment, in a PID namespace
# that ends (with everything in it) when the command or this script ends; the root's /proc
# shows that namespace only. In the background, so that a signal reaches the trap at once.
# Its output goes to the file $out (default the log).
run_in_root() {
  setpriv --pdeathsig KILL -- unshare --pid --fork --kill-child --mount-proc="$root/proc" \
    "${root_command[@]}" "$@" >>"${out:-$log}" 2>&1 &
  runner_pid=$!
}

# The same in a network namespace of its own too, with only a loopback device: for the test
# suite, whose X servers (abstract sockets live per network namespace) and D-Bus and Wine sessions
# then never meet the host's.
run_in_root_offline() {
  setpriv --pdeathsig KILL -- unshare --net --pid --fork --kill-child --mount-proc="$root/proc" \
    bash -c 'ip link set lo up && exec "$@"' bash "${root_command[@]}" "$@" >>"${out:-$log}" 2>&1 &
  runner_pid=$!
}

# Waits for the command started last; returns its status.
wait_runner() {
  local status=0
  wait "$runner_pid" || status=$?
  runner_pid=""
  return "$status"
}

# The machine's deb entries, "URI SUITE" each, from sources.list (one-line format) and
# sources.list.d/*.sources (deb822).
machine_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" { print $2, $3 }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk '
      function flush(  i, j, nu, ns, u, s) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          nu = split(uris, u, " "); ns = split(suites, s, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j]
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

# The machine's Debian entries with the release swapped for $1: "URI SUITE" for each entry whose
# suite is a Debian release (the machine's codename or a name Debian's archive uses), itself or
# its -updates or -security suite, as the same suite of release $1.
debian_sources_for() {
  local target="$1" codename=""
  [[ -r /etc/os-release ]] && codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  machine_sources | awk -v target="$target" -v own="$codename" '
    BEGIN {
      split("bullseye bookworm trixie forky duke sid oldstable stable testing unstable", n, " ")
      for (i in n) debian[n[i]] = 1
      if (own != "") debian[own] = 1
    }
    {
      base = $2; suffix = ""
      if (match(base, /-(updates|security)$/)) { suffix = substr(base, RSTART); base = substr(base, 1, RSTART - 1) }
      if (base in debian) print $1, target suffix
    }' | sort -u
}

step="reading the machine's apt sources"
mapfile -t sources < <(debian_sources_for "$release")
mirror="$(printf '%s\n' "${sources[@]}" | awk -v r="$release" '$2 == r { print $1; exit }')"
[[ -n "$mirror" ]] ||
  cannot_run "no Debian entry in the machine's apt sources (a deb line of its release's own suite)"
note "$name from $mirror; the root's sources: $(printf '%s\n' "${sources[@]}" | awk '{ print $2 }' | paste -sd ' ')"

step="removing the root an earlier run left"
if [[ -e "$root" ]]; then remove_root; fi

begin "debootstrap --variant=minbase $release"
mkdir "$root"
setpriv --pdeathsig KILL -- unshare --pid --fork --kill-child --mount-proc \
  debootstrap --variant=minbase --cache-dir="$rcache/debootstrap" "$release" "$root" "$mirror" \
  >>"$log" 2>&1 &
runner_pid=$!
wait_runner
took debootstrap
# The kept packages that this root no longer has go, so that the cache does not grow run by run.
installed="$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${Package}_${Version}_\n' |
  sed 's/_[0-9]*:/_/')"
for deb in "$rcache/debootstrap"/*.deb; do
  [[ -e "$deb" ]] || continue
  base="$(basename "$deb")"
  base="${base//%3a/:}"
  base="$(echo "$base" | sed 's/_[0-9]*:/_/')"
  grep -qxF "${base%_*}_" <<<"$installed" || rm -f "$deb"
done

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
# Downloaded packages and the package lists are kept per machine and release (apt fetches only
# what changed); what is installed is still exactly what the scripts ask for.
mount --bind "$rcache/archives" "$root/var/cache/apt/archives"
mount --bind "$rcache/lists" "$root/var/lib/apt/lists"

if ! start_xvfb; then
  fail "Xvfb did not start (see $logdir/fresh-root-$release-xvfb.log)"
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

begin "bash scripts/play.sh (install, build, start) on $display; its output is in $log"
run_in_root DISPLAY="$display" bash -c 'cd /root/zandor && exec bash scripts/play.sh'
window=""
until [[ -n "$window" ]]; do
  if ! kill -0 "$runner_pid" 2>/dev/null; then
    wait_runner && status=0 || status=$?
    fail "play.sh ended with status $status before the window appeared"
  fi
  ((SECONDS - step_started <= timeout_s)) || fail "no window after $timeout_s s"
  sleep 2
  window="$(DISPLAY="$display" xdotool search --onlyvisible --name '^Zandor$' 2>/dev/null |
    head -1)" || true
done
note "the window appeared after $((SECONDS - step_started)) s"
grep -m1 '^Installing:' "$log" | sed "s/^/fresh-root[$release]: play.sh /" || true

step="Ctrl+S ends the game, play.sh exits 0"
# Ctrl+S as a player types it (XTEST): the main window takes the keyboard itself when it opens.
# Sent again while the game still runs, in case the first came before the window was ready.
for _ in $(seq 15); do
  kill -0 "$runner_pid" 2>/dev/null || break
  DISPLAY="$display" xdotool key ctrl+s 2>>"$log" || true
  timeout 2 tail --pid="$runner_pid" -f /dev/null || true
done
kill -0 "$runner_pid" 2>/dev/null && fail "the game did not end after Ctrl+S"
wait_runner && status=0 || status=$?
[[ $status -eq 0 ]] || fail "play.sh exited with status $status"
took "play.sh (install, build, the window, Ctrl+S)"
# The server and its socket go: the X servers of the tests in the root take displays of their own.
stop_xvfb
umount "$root$socket"
rm -f "$root$socket"

begin "cmake --install build into a DESTDIR"
run_in_root bash -c 'cd /root/zandor && DESTDIR=/root/destdir cmake --install build'
wait_runner
missing=0
for f in games/Zandor games/zandor share/man/man6/zandor.6.gz \
    share/applications/org.example.zandor.desktop share/metainfo/org.example.zandor.metainfo.xml \
    share/icons/hicolor/32x32/apps/org.example.zandor.png \
    share/icons/hicolor/256x256/apps/org.example.zandor.png share/doc/zandor/copyright; do
  if [[ ! -e "$root/root/destdir/usr/local/$f" ]]; then
    echo "fresh-root[$release]: not installed: /usr/local/$f" >&2
    missing=1
  fi
done
[[ $missing -eq 0 ]] || exit 1

begin "the README's Package command (its tools, cpack -G DEB, lintian)"
run_in_root bash -c 'cd /root/zandor && bash scripts/install-deps.sh --package &&
  cd build && cpack -G DEB >/dev/null && lintian -EvIL +pedantic --fail-on error,warning zandor_*.deb'
wait_runner
took "package and lintian"

if [[ $run_suite -eq 1 ]]; then
  begin "install-deps.sh --tests"
  run_in_root bash -c 'cd /root/zandor && bash scripts/install-deps.sh --tests'
  wait_runner
  took "install-deps.sh --tests"

  step="mounting the machine's Windows libraries"
  # The Windows game's static Qt and libjpeg-turbo are cross-built and cached on the machine
  # (scripts/test.sh builds them before the checks); the root's tests use them read-only at the
  # same paths, handed over in the variables that scripts/windows/ takes. Each prefix's folder
  # goes in, with the mark that says the build is complete. Qt's host tools are the root's own
  # (Debian 13's are the Windows Qt's version) unless ZANDOR_WINDOWS_QT_HOST_PATH names others.
  windows_env=()
  for pair in ZANDOR_WINDOWS_QT_PREFIX:build-qt.sh ZANDOR_WINDOWS_JPEG_PREFIX:build-jpeg.sh \
      ZANDOR_WINDOWS_QT_HOST_PATH:; do
    variable="${pair%%:*}"
    script="${pair#*:}"
    path="${!variable:-}"
    if [[ -z "$path" && -n "$script" ]]; then
      path="$(bash "$tree/scripts/windows/$script" --print-prefix 2>>"$log")" || path=""
    fi
    [[ -n "$path" ]] || continue
    path="${path%/}"
    windows_env+=("$variable=$path")
    folder="$(dirname "$path")"
    if [[ -e "$root$folder" ]]; then
      # Only a folder the root does not have goes in (never /usr or / over the root's own).
      note "$variable: $path is the root's own"
    elif [[ ! -d "$folder" ]]; then
      note "$variable: $path is not built on this machine (the tests that need it say so)"
    else
      mkdir -p "$root$folder"
      mount --bind "$folder" "$root$folder"
      mount -o remount,bind,ro "$root$folder"
    fi
  done
  note "the Windows libraries: ${windows_env[*]:-none}"
  # The suite runs as on the machine: with its CI setting and its locale (a newcomer's root
  # has none; Qt 6.8 warns on stderr under a locale that is not UTF-8). A machine without one
  # runs it under C.UTF-8, as a desktop session has a UTF-8 locale.
  ci_env=()
  for variable in CI LANG LC_ALL; do
    [[ -n "${!variable:-}" ]] && ci_env+=("$variable=${!variable}")
  done
  [[ -n "${LANG:-}${LC_ALL:-}" ]] || ci_env+=(LANG=C.UTF-8)

  begin "cmake --preset ci and its build"
  run_in_root_offline "${ci_env[@]}" "${windows_env[@]}" \
    bash -c 'cd /root/zandor && cmake --preset ci >/dev/null && cmake --build --preset ci'
  wait_runner
  took "ci build"

  begin "waiting for the other roots (their builds would slow the timed tests)"
  exec 7>"$cache/others.lock"
  flock -x 7
  exec 7>&-
  took "waiting for the other roots"

  begin "ctest --preset ci; its output is in $ctest_log"
  : >"$ctest_log"
  out="$ctest_log" run_in_root_offline "${ci_env[@]}" "${windows_env[@]}" \
    bash -c 'cd /root/zandor && exec ctest --preset ci'
  wait_runner && status=0 || status=$?
  took "ctest"
  # The summary: the share passed, the failed and skipped tests by name, and the first failed
  # checks the tests reported.
  sed -n '/tests passed, /,$p' "$ctest_log" | grep -v '^$' | sed "s/^/fresh-root[$release]: /"
  if grep -q '^FAIL!' "$ctest_log"; then
    echo "fresh-root[$release]: the first failed checks:"
    grep -A1 '^FAIL!' "$ctest_log" | grep -v '^--$' | head -n 40 | sed 's/^/  /'
  fi
  if [[ $status -ne 0 ]]; then
    step="ctest --preset ci (the failed tests' output is in $ctest_log)"
    shown=1
    exit 1
  fi
  if [[ "${CI:-}" == true ]] && grep -q '(Skipped)' "$ctest_log"; then
    step="ctest --preset ci: under CI=true no test may be skipped (see above)"
    shown=1
    exit 1
  fi
fi

# The kept packages that the mirror no longer has go, so that the cache does not grow run by run.
run_in_root apt-get autoclean -qq
wait_runner || true

step="cleaning up"
if [[ $run_suite -eq 1 ]]; then
  note "passed: play.sh showed the window, ended with status 0, the install is complete, the package is lintian-clean and the ci suite passed"
else
  note "passed: play.sh showed the window, ended with status 0, the install is complete and the package is lintian-clean"
fi
