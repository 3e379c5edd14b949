# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Shared by the scripts that cross-build a library for Windows from a Debian source package:
# where the per-machine cache lives, a private apt configuration that can fetch source packages
# without touching the machine's own package lists, and the cache key.
# shellcheck shell=bash

# The cache is per machine and outside every work tree, so clones and worktrees share one build.
zw_cache_root() {
  if [[ -n "${ZANDOR_CACHE_DIR:-}" ]]; then
    echo "$ZANDOR_CACHE_DIR"
  elif mkdir -p /var/cache/zandor 2>/dev/null && [[ -w /var/cache/zandor ]]; then
    echo /var/cache/zandor
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/zandor"
  fi
}

# The Windows game is built from Debian 13's sources whatever the machine runs, so a player on
# Windows gets Qt's long-term release with Debian's security support (Qt 6.8 on Debian 13). The
# versions are the ones in trixie's Sources index; a point release or security update that
# replaces one needs the pin here moved (the fetch then fails naming the version trixie has).
ZW_SUITE=trixie
# shellcheck disable=SC2034 # the build scripts read the pins
ZW_QT_SOURCE_VERSION=6.8.2+dfsg-9+deb13u2
# shellcheck disable=SC2034
ZW_JPEG_SOURCE_VERSION=1:2.1.5-4
# Debian 13's mingw-w64 headers, of which the Qt build takes UI Automation's where the machine's
# lack them (Debian 12's mingw-w64 10.0).
# shellcheck disable=SC2034
ZW_MINGW_HEADERS_VERSION=12.0.0-5

# Upstream part of a Debian version: no epoch, no +dfsg, no Debian revision.
zw_upstream() {
  local version="${1#*:}"
  echo "${version%%[+~-]*}"
}

# The machine's Debian mirror for archive $1 (debian or debian-security): the first deb entry's URI
# that ends in /$1, one-line and deb822 files alike, else deb.debian.org's.
zw_mirror() {
  local archive="$1" uri
  uri="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
    2>/dev/null | sed -n -e 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
    -e 's/^URIs:[[:space:]]*//p' | tr ' ' '\n' | grep -m 1 -E "/${archive}/?\$" || true)"
  echo "${uri:-http://deb.debian.org/$archive}"
}

# Writes an apt configuration under $1 whose only sources are the deb-src entries of $ZW_SUITE
# and its security updates on the machine's mirror, signed by Debian's archive keys, with its own
# lists and cache folders: the machine's own sources and lists stay untouched.
zw_private_apt() {
  local dir="$1"
  rm -rf "$dir/sources.list.d"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/sources.list"
  cat >"$dir/sources.list.d/$ZW_SUITE.sources" <<SOURCES
Types: deb-src
URIs: $(zw_mirror debian)
Suites: $ZW_SUITE
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $(zw_mirror debian-security)
Suites: $ZW_SUITE-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  # The same entries for binary packages (only architecture-independent ones are fetched).
  sed 's/^Types: deb-src/Types: deb/' "$dir/sources.list.d/$ZW_SUITE.sources" \
    >"$dir/sources.list.d/$ZW_SUITE-binary.sources"
  ZW_APT_OPTIONS=(-o "Dir::Etc::SourceList=$dir/sources.list"
    -o "Dir::Etc::SourceParts=$dir/sources.list.d"
    -o "Dir::State::Lists=$dir/lists"
    -o "Dir::Cache=$dir/cache")
  ZW_APT=(apt-get -q "${ZW_APT_OPTIONS[@]}")
}

# Lets apt's download user (_apt, when apt runs as root) write the folders it downloads into.
zw_apt_can_write() {
  if [[ "$(id -u)" == 0 ]] && id _apt >/dev/null 2>&1; then
    chown _apt "$@"
  fi
}

# Downloads and unpacks source package $1 at version $2 into folder $3 (apt checks every file
# against the signed archive index). Prints the unpacked tree's path.
zw_fetch_source() {
  local package="$1" version="$2" into="$3"
  local apt_dir="$into/apt"
  zw_private_apt "$apt_dir"
  rm -rf "$into/src"
  mkdir -p "$into/src"
  zw_apt_can_write "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$into/src"
  echo "[$package] updating a private source index" >&2
  "${ZW_APT[@]}" update >&2
  echo "[$package] downloading source $version" >&2
  if ! (cd "$into/src" && "${ZW_APT[@]}" source --download-only "$package=$version" >&2); then
    echo "[$package] $version is not in $ZW_SUITE's Sources index any more; it has:" \
      "$(apt-cache "${ZW_APT_OPTIONS[@]}" showsrc "$package" 2>/dev/null |
        sed -n 's/^Version: //p' | tr '\n' ' ')(move the pin in scripts/windows/lib.sh)" >&2
    exit 1
  fi
  local dsc
  dsc="$(ls "$into/src/${package}_${version#*:}.dsc")"
  rm -rf "$into/tree"
  echo "[$package] unpacking $(basename "$dsc")" >&2
  dpkg-source -x "$dsc" "$into/tree" >&2
  echo "$into/tree"
}

# Downloads binary package $1 at version $2 (architecture all) from $ZW_SUITE and unpacks its
# files into folder $3 (apt checks the file against the signed archive index).
zw_fetch_binary() {
  local package="$1" version="$2" into="$3"
  local apt_dir="$into/apt"
  zw_private_apt "$apt_dir"
  rm -rf "$into/deb" "$into/files"
  mkdir -p "$into/deb"
  zw_apt_can_write "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$into/deb"
  echo "[$package] updating a private package index" >&2
  "${ZW_APT[@]}" -qq update >&2
  echo "[$package] downloading $version" >&2
  if ! (cd "$into/deb" && "${ZW_APT[@]}" -qq download "$package=$version" >&2); then
    echo "[$package] $version is not in $ZW_SUITE any more (move the pin in scripts/windows/lib.sh)" >&2
    exit 1
  fi
  dpkg-deb -x "$into/deb/${package}_${version#*:}_all.deb" "$into/files"
}

# A short stable hash of its arguments (the options and files that make a build).
zw_hash() {
  { printf '%s\n' "$@"; } | sha256sum | cut -c1-12
}

# Ends the calling script when environment variable $1 names a prefix built elsewhere (another
# machine's cache copied in, a root's bind mount): prints it when it is a finished build of these
# scripts (the folder above it has their done file and the prefix has $3), and fails with the
# reason otherwise, building nothing either way. $2 names the script. Returns when $1 is unset.
zw_given_prefix() {
  local variable="$1" script="$2" marker="$3"
  local prefix="${!variable:-}"
  [[ -n "$prefix" ]] || return 0
  prefix="${prefix%/}"
  if [[ ! -f "$(dirname "$prefix")/done" ]]; then
    echo "$script: $variable=$prefix is not a finished build: $(dirname "$prefix")/done is missing" >&2
    exit 1
  fi
  if [[ ! -e "$prefix/$marker" ]]; then
    echo "$script: $variable=$prefix is not a finished build: $prefix/$marker is missing" >&2
    exit 1
  fi
  echo "$script: $variable names the prefix: $prefix (nothing built)" >&2
  echo "$prefix"
  exit 0
}

# Ends the calling script when the build cached in folder $2 is there or only its place is asked
# ($3 is --print-prefix): prints the prefix (folder/prefix) last and exits 0. Otherwise takes the
# folder's lock, waiting while another run builds the same key (and ends once that one has
# finished it), and returns with ZW_WORK (the folder to build in) and ZW_STARTED set. $1 names the
# script, $4 the library as the messages show it.
zw_use_cache_or_lock() {
  local script="$1" cache="$2" ask="$3" what="$4"
  local prefix="$cache/prefix"
  if [[ "$ask" == --print-prefix ]]; then
    echo "$prefix"
    exit 0
  fi
  if [[ -f "$cache/done" ]]; then
    echo "$script: cached $what at $prefix" >&2
    echo "$prefix"
    exit 0
  fi
  ZW_STARTED=$SECONDS
  ZW_WORK="$cache/work"
  mkdir -p "$ZW_WORK"
  exec 9>"$cache/lock"
  if ! flock -n 9; then
    echo "$script: another build of $what is running; waiting for it" >&2
    flock 9
    if [[ -f "$cache/done" ]]; then
      echo "$prefix"
      exit 0
    fi
  fi
}

# Marks the build in folder $2 finished (its done file records $4, a line per fact) and prints the
# prefix last. $1 names the script, $3 the library as the messages show it.
zw_mark_built() {
  local script="$1" cache="$2" what="$3" record="$4"
  printf '%s\nbuilt in %d s\n' "$record" $((SECONDS - ZW_STARTED)) >"$cache/done"
  echo "$script: $what built in $((SECONDS - ZW_STARTED)) s at $cache/prefix" >&2
  echo "$cache/prefix"
}

# Builds build folder $2 with ${JOBS:-4} jobs into log $3, showing Ninja's progress ([n/total]) as
# a line every 100 steps (a CI log stays short) labelled $1; on failure shows the first errors.
zw_ninja_build() {
  local label="$1" build="$2" log="$3"
  echo "[$label] building with ${JOBS:-4} jobs (log: $log)" >&2
  if ! nice cmake --build "$build" --parallel "${JOBS:-4}" 2>&1 | tee "$log" |
    awk -v label="$label" -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ { if ($2 % 100 == 0 || $2 == $3) { print "[" label "] step " $2 " of " $3; fflush() } }' >&2; then
    grep -m 20 -B 2 -A 10 'FAILED\|error:' "$log" >&2 || tail -n 40 "$log" >&2
    exit 1
  fi
}

# The folder of CMake package files of the host Qt at prefix $1 (a Qt's own prefix has lib/cmake,
# Debian's /usr has lib/<multiarch>/cmake).
zw_host_cmake_dir() {
  local prefix="$1" dir
  for dir in "$prefix/lib/cmake" "$prefix/lib/$(gcc -print-multiarch 2>/dev/null)/cmake"; do
    if [[ -f "$dir/Qt6CoreTools/Qt6CoreToolsConfigVersionImpl.cmake" ]]; then
      echo "$dir"
      return 0
    fi
  done
  return 1
}

# Succeeds when prefix $1 holds host Qt tools of upstream version $2 for a cross build of qtbase
# and of a program (the host info and the Core, Gui and Widgets tools packages: moc, rcc, syncqt,
# qvkgen, uic).
zw_host_qt_is() {
  local prefix="$1" version="$2" dir package
  dir="$(zw_host_cmake_dir "$prefix")" || return 1
  grep -q "^set(PACKAGE_VERSION \"$version\")" "$dir/Qt6CoreTools/Qt6CoreToolsConfigVersionImpl.cmake" ||
    return 1
  for package in Qt6HostInfo Qt6GuiTools Qt6WidgetsTools; do
    [[ -f "$dir/$package/${package}Config.cmake" ]] || return 1
  done
}
