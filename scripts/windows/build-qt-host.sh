#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Qt's host tools for the Windows cross builds (QT_HOST_PATH of the Qt build and of the game's):
# moc, rcc, uic, syncqt and the rest must be of the Qt version being cross-built. Where the
# machine's own Qt tools are that version (Debian 13's qt6-base-dev-tools) they serve as they are
# and /usr is printed; elsewhere (Debian 12 has 6.4.2) they are built natively from the same
# qt6-base source package, minimal (QtCore and the tools, no GUI, no system libraries), and cached
# per machine like the Windows libraries. Prints the host prefix last.
#   bash scripts/windows/build-qt-host.sh [--print-prefix]
# JOBS (default 4) and ZANDOR_CACHE_DIR may be set; ZANDOR_WINDOWS_QT_HOST_PATH, set to a host
# Qt of that version, is printed and nothing is built.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/windows/lib.sh
source "$here/lib.sh"

version="$ZW_QT_SOURCE_VERSION"
upstream="$(zw_upstream "$version")"
if [[ -n "${ZANDOR_WINDOWS_QT_HOST_PATH:-}" ]]; then
  given="${ZANDOR_WINDOWS_QT_HOST_PATH%/}"
  if ! zw_host_qt_is "$given" "$upstream"; then
    echo "build-qt-host: ZANDOR_WINDOWS_QT_HOST_PATH=$given holds no Qt $upstream host tools" \
      "(Qt6CoreTools of that version, Qt6HostInfo, Qt6GuiTools and Qt6WidgetsTools under lib/cmake)" >&2
    exit 1
  fi
  echo "build-qt-host: ZANDOR_WINDOWS_QT_HOST_PATH names the host Qt: $given (nothing built)" >&2
  echo "$given"
  exit 0
fi
if zw_host_qt_is /usr "$upstream"; then
  [[ "${1:-}" == --print-prefix ]] || echo "build-qt-host: the machine's Qt $upstream tools serve (/usr)" >&2
  echo /usr
  exit 0
fi

options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  # The tools need QtCore only; uic and qvkgen are built without the Gui and Widgets modules.
  -DFEATURE_gui=OFF
  -DFEATURE_widgets=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF
  # Qt's bundled copies, not whatever -dev packages the machine has; no zstd, so rcc compresses
  # as the Windows Qt (built without zstd) can read.
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_libb2=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_glib=OFF
  -DFEATURE_journald=OFF
  -DFEATURE_backtrace=OFF
)
compiler="$(g++ -dumpfullversion 2>/dev/null || echo none)"
key="$(zw_hash "${options[@]}" "$compiler")"
cache="$(zw_cache_root)/qt-host/${version//:/_}-${key}"
prefix="$cache/prefix"

zw_use_cache_or_lock build-qt-host "$cache" "${1:-}" "Qt $version host tools"
work="$ZW_WORK"

tree="$(zw_fetch_source qt6-base "$version" "$work")"
rm -rf "$work/build" "$prefix"
echo "[qt6-base host] configuring (QtCore and the tools, native)" >&2
nice cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
  >"$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  exit 1
}
zw_ninja_build "qt6-base host" "$work/build" "$work/build.log"
nice cmake --install "$work/build" >"$work/install.log" 2>&1
rm -rf "$work/build" "$work/tree"
if ! zw_host_qt_is "$prefix" "$upstream"; then
  echo "build-qt-host: the installed prefix $prefix lacks the tools' CMake packages" >&2
  exit 1
fi
zw_mark_built build-qt-host "$cache" "Qt $version host tools" \
  "$(printf 'qt6-base %s (host tools)\nkey %s\njobs %s' "$version" "$key" "${JOBS:-4}")"
