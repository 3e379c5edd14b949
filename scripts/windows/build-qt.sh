#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Builds a static Qt (Core, Gui, Widgets, the windows platform plugin) for x86_64-w64-mingw32 from
# Debian 13's qt6-base source package (the version pinned in lib.sh, whatever the machine runs),
# with host tools of the same version (build-qt-host.sh: the machine's own on Debian 13, built from
# the same source elsewhere). The result is cached per machine, keyed by the source version, the
# options, the compiler, the toolchain file and the host tools; a second run with the same key
# does nothing. Prints the installed prefix last.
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

version="$ZW_QT_SOURCE_VERSION"
# The host tools first (a no-op once there); only their place is asked with --print-prefix.
if [[ "${1:-}" == --print-prefix ]]; then
  host="$(bash "$here/build-qt-host.sh" --print-prefix)"
else
  host="$(bash "$here/build-qt-host.sh")"
fi
host_cmake="$(zw_host_cmake_dir "$host" || echo "$host/lib/cmake")"
# The host tools' source version is part of the key (the machine's own are their package's version;
# a build of build-qt-host.sh is of the pinned one): moc's and rcc's output depends on it.
if [[ "$host" == /usr ]]; then
  host_id="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || echo unknown)"
else
  host_id="$version"
fi

toolchain="$root/cmake/mingw-w64-x86_64.cmake"
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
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
  # Debian 12's mingw-w64 GCC 12 fails on it (internal compiler error in the SEH unwind info);
  # Windows probes each new stack page itself.
  -DFEATURE_stack_clash_protection=OFF
  # OpenGL stays at its dynamic default (turning it off did not compile in 6.4.2).
)
compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)"
# Qt 6.8's windows platform plugin serves screen readers through UI Automation, whose interfaces
# Debian 12's mingw-w64 headers (10.0) do not declare; Qt loads the library itself at run time and
# needs only the declarations. Where they are missing, Debian 13's mingw-w64 headers of UI
# Automation are put in a folder searched before the system's.
uia_headers=(uiautomation.h uiautomationclient.h uiautomationcore.h uiautomationcoreapi.h)
uia_fix=""
if ! grep -q '__ISelectionProvider_INTERFACE_DEFINED__' \
  /usr/x86_64-w64-mingw32/include/uiautomationcore.h 2>/dev/null; then
  uia_fix="UI Automation headers of mingw-w64-common $ZW_MINGW_HEADERS_VERSION"
fi
key="$(zw_hash "${options[@]}" "$compiler" "$(cat "$toolchain")" "host tools $host_id" "$uia_fix")"
cache="$(zw_cache_root)/qt-mingw/${version//:/_}-${key}"
prefix="$cache/prefix"

zw_use_cache_or_lock build-qt "$cache" "${1:-}" "Qt $version for mingw-w64"
work="$ZW_WORK"

tree="$(zw_fetch_source qt6-base "$version" "$work")"
rm -rf "$work/build" "$prefix"
fix_flags=()
if [[ -n "$uia_fix" ]]; then
  zw_fetch_binary mingw-w64-common "$ZW_MINGW_HEADERS_VERSION" "$work/mingw-headers"
  rm -rf "$cache/include-fix"
  mkdir -p "$cache/include-fix"
  for header in "${uia_headers[@]}"; do
    cp "$work/mingw-headers/files/usr/share/mingw-w64/include/$header" "$cache/include-fix/"
  done
  rm -rf "$work/mingw-headers"
  fix_flags=(-DCMAKE_CXX_FLAGS="-I$cache/include-fix" -DCMAKE_C_FLAGS="-I$cache/include-fix")
fi
echo "[qt6-base] configuring (static, windows platform plugin)" >&2
nice cmake -S "$tree" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
  -DQT_HOST_PATH="$host" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" "${fix_flags[@]}" \
  >"$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  exit 1
}
zw_ninja_build qt6-base "$work/build" "$work/build.log"
nice cmake --install "$work/build" >"$work/install.log" 2>&1
# The sources and objects are not needed once installed; the built tree is a few gigabytes.
rm -rf "$work/build" "$work/tree"
zw_mark_built build-qt "$cache" "Qt $version for mingw-w64" \
  "$(printf 'qt6-base %s\nkey %s\nhost tools %s\njobs %s' "$version" "$key" "$host" "${JOBS:-4}")"
