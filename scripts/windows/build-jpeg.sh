#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Builds a static libjpeg-turbo with TurboJPEG for x86_64-w64-mingw32 from Debian 13's libjpeg-turbo
# source package (pinned in lib.sh, as the Qt build's; the same upstream 2.1.5 as Debian 12's), so
# the Windows game decodes its pictures with the same decoder and the same code path as on Linux
# (no second JPEG path to keep and test).
# Cached per machine like the Qt build; prints the installed prefix last.
#   bash scripts/windows/build-jpeg.sh [--print-prefix]
# ZANDOR_WINDOWS_JPEG_PREFIX, set to a finished prefix, is printed and nothing is built.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# shellcheck source=scripts/windows/lib.sh
source "$here/lib.sh"

# A finished libjpeg-turbo built elsewhere (ZANDOR_WINDOWS_JPEG_PREFIX) is used as it is.
zw_given_prefix ZANDOR_WINDOWS_JPEG_PREFIX build-jpeg lib/libturbojpeg.a

version="$ZW_JPEG_SOURCE_VERSION"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
# SIMD needs nasm and is not what the Linux build measures against; the two pictures decode once.
options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON
  -DWITH_SIMD=OFF -DWITH_JPEG8=OFF)
compiler="$(x86_64-w64-mingw32-gcc-posix -dumpfullversion 2>/dev/null || echo none)"
key="$(zw_hash "${options[@]}" "$compiler" "$(cat "$toolchain")")"
# The epoch's colon would split a search path (CMAKE_PREFIX_PATH, PKG_CONFIG_LIBDIR).
cache="$(zw_cache_root)/jpeg-mingw/${version//:/_}-${key}"
prefix="$cache/prefix"

zw_use_cache_or_lock build-jpeg "$cache" "${1:-}" "libjpeg-turbo $version for mingw-w64"
work="$ZW_WORK"
tree="$(zw_fetch_source libjpeg-turbo "$version" "$work")"
rm -rf "$work/build" "$prefix"
echo "[libjpeg-turbo] configuring and building with ${JOBS:-4} jobs" >&2
{
  nice cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" "${options[@]}" &&
    nice cmake --build "$work/build" --parallel "${JOBS:-4}" &&
    cmake --install "$work/build"
} >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  exit 1
}
rm -rf "$work/build" "$work/tree"
zw_mark_built build-jpeg "$cache" "libjpeg-turbo $version for mingw-w64" \
  "$(printf 'libjpeg-turbo %s\nkey %s' "$version" "$key")"
