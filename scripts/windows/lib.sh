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

# Installed version of a Debian package (the Windows build uses the Linux build's versions).
zw_installed_version() {
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null
}

# Writes an apt configuration under $1 whose only sources are deb-src twins of the machine's deb
# entries (one-line and deb822 files alike), with its own lists and cache folders.
zw_private_apt() {
  local dir="$1"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/sources.list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$file" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$dir/sources.list"
  done
  local n=0
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" ]] || continue
    n=$((n + 1))
    # Each stanza keeps its URIs, suites, components and key; only its type becomes deb-src.
    sed -e 's/^Types:.*/Types: deb-src/' "$file" >"$dir/sources.list.d/$n.sources"
  done
  ZW_APT=(apt-get -q
    -o "Dir::Etc::SourceList=$dir/sources.list"
    -o "Dir::Etc::SourceParts=$dir/sources.list.d"
    -o "Dir::State::Lists=$dir/lists"
    -o "Dir::Cache=$dir/cache")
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
  mkdir -p "$into/src"
  zw_apt_can_write "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$into/src"
  echo "[$package] updating a private source index" >&2
  "${ZW_APT[@]}" update >&2
  echo "[$package] downloading source $version" >&2
  (cd "$into/src" && "${ZW_APT[@]}" source --download-only "$package=$version" >&2)
  local dsc
  dsc="$(ls "$into/src/"*.dsc | head -n 1)"
  rm -rf "$into/tree"
  echo "[$package] unpacking $(basename "$dsc")" >&2
  dpkg-source -x "$dsc" "$into/tree" >&2
  echo "$into/tree"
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
    echo "$script: cached $what for mingw-w64 at $prefix" >&2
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
  echo "$script: $what for mingw-w64 built in $((SECONDS - ZW_STARTED)) s at $cache/prefix" >&2
  echo "$cache/prefix"
}
