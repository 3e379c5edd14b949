#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Builds a static Qt (Core, Gui, Widgets, the windows platform plugin) for x86_64-w64-mingw32 from
# Debian's qt6-base source package of the version the Linux build uses, with Debian's
# qt6-base-dev-tools as host tools. The result is cached per machine, keyed by the source version
# and the options; a second run with the same key does nothing. Prints the installed prefix last.
#   bash scripts/windows/build-qt.sh [--print-prefix]
# JOBS (default 4) and ZANDOR_CACHE_DIR (default /var/cache/zandor) may be set;
# ZANDOR_WINDOWS_QT_PREFIX, set to a finished prefix, is printed and nothing is built.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# shellcheck source=scripts/windows/lib.sh
source "$here/lib.sh"

# A finished Qt built elsewhere (ZANDOR_WINDOWS_QT_PREFIX) is used as it is.
zw_given_prefix ZANDOR_WINDOWS_QT_PREFIX build-qt lib/cmake/Qt6/Qt6Config.cmake

version="$(zw_installed_version qt6-base-dev)"
if [[ -z "$version" ]]; then
  echo "build-qt: qt6-base-dev is not installed; its version names the Qt to build." >&2
  exit 1
fi
tools_version="$(zw_installed_version qt6-base-dev-tools)"
if [[ "$tools_version" != "$version" ]]; then
  echo "build-qt: qt6-base-dev-tools ($tools_version) must match qt6-base-dev ($version)." >&2
  exit 1
fi

toolchain="$root/cmake/mingw-w64-x86_64.cmake"
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  # Debian's source has no src/3rdparty/wintab, which tablet events need.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  # OpenGL stays at its dynamic default: turning it off does not compile in 6.4.2.
)
compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)"
key="$(zw_hash "${options[@]}" "$compiler" "$(cat "$toolchain")")"
cache="$(zw_cache_root)/qt-mingw/${version//:/_}-${key}"
prefix="$cache/prefix"

zw_use_cache_or_lock build-qt "$cache" "${1:-}" "Qt $version"
work="$ZW_WORK"

tree="$(zw_fetch_source qt6-base "$version" "$work")"
rm -rf "$work/build" "$prefix"
echo "[qt6-base] configuring (static, windows platform plugin)" >&2
nice cmake -S "$tree" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
  >"$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  exit 1
}
echo "[qt6-base] building with ${JOBS:-4} jobs (log: $work/build.log)" >&2
# Ninja's own progress line ([n/total]) is shown every 100 steps so a CI log stays short.
if ! nice cmake --build "$work/build" --parallel "${JOBS:-4}" 2>&1 | tee "$work/build.log" |
  awk -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ { if ($2 % 100 == 0 || $2 == $3) { print "[qt6-base] step " $2 " of " $3; fflush() } }' >&2; then
  grep -m 20 -B 2 -A 10 'FAILED\|error:' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
  exit 1
fi
nice cmake --install "$work/build" >"$work/install.log" 2>&1
# The sources and objects are not needed once installed; the built tree is a few gigabytes.
rm -rf "$work/build" "$work/tree"
zw_mark_built build-qt "$cache" "Qt $version" \
  "$(printf 'qt6-base %s\nkey %s\njobs %s' "$version" "$key" "${JOBS:-4}")"
