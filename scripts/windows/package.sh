#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# What a Windows player downloads: a portable zip (Zandor.exe, README.txt and the licences in one
# folder) and an installer made with makensis from packaging/windows/zandor.nsi. The licence texts
# of Qt, of what Qt bundles and of libjpeg-turbo are taken from the cached source packages the
# static libraries were built from, so they match what is linked in.
#   package.sh EXE VERSION QT_PREFIX JPEG_PREFIX OUT_DIR
# The Windows build runs it as `cmake --build --preset windows --target zandor_windows_packages`.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
exe="$1" version="$2" qt_prefix="$3" jpeg_prefix="$4" out="$5"

for tool in makensis zip x86_64-w64-mingw32-strip; do
  if ! command -v "$tool" >/dev/null; then
    echo "package: $tool is missing (Debian packages nsis, zip, binutils-mingw-w64-x86-64)" >&2
    exit 1
  fi
done
qt_source="$(ls "$(dirname "$qt_prefix")"/work/src/*.orig.tar.* | head -n 1)"
jpeg_source="$(ls "$(dirname "$jpeg_prefix")"/work/src/*.orig.tar.* | head -n 1)"

name="Zandor-${version}"
stage="$out/$name"
rm -rf "$stage" "$out/extract"
mkdir -p "$stage/licences/qt" "$stage/licences/libjpeg-turbo" "$out/extract"
x86_64-w64-mingw32-strip -o "$stage/Zandor.exe" "$exe"
cp "$root/packaging/windows/README.txt" "$stage/README.txt"
cp "$root/LICENSE" "$stage/licences/Zandor-MIT.txt"
cp "$root/LICENSES/OFL-1.1.txt" "$root/LICENSES/Bitstream-Vera.txt" "$stage/licences/"

# Qt: LGPL-3.0 (with the GPL-3.0 it builds on) and the licences of the libraries it bundles.
tar -xf "$qt_source" -C "$out/extract" --wildcards --no-wildcards-match-slash \
  '*/LICENSES/LGPL-3.0-only.txt' '*/LICENSES/GPL-3.0-only.txt' \
  '*/src/3rdparty/*/LICEN[CS]E*' '*/src/3rdparty/*/COPYING*'
find "$out/extract" -path '*/LICENSES/*' -exec cp {} "$stage/licences/qt/" \;
for dir in "$out"/extract/*/src/3rdparty/*/; do
  lib="$(basename "$dir")"
  # Only what a static Windows Core, Gui and Widgets carry (not Android's, xcb's or Vulkan's).
  case "$lib" in android | gradle | xcb | forkfd | VulkanMemoryAllocator) continue ;; esac
  for file in "$dir"LICEN[CS]E* "$dir"COPYING*; do
    [[ -f "$file" ]] && cp "$file" "$stage/licences/qt/$lib-$(basename "$file")"
  done
done
tar -xf "$jpeg_source" -C "$out/extract" --wildcards '*/LICENSE.md' '*/README.ijg'
find "$out/extract" -maxdepth 2 \( -name LICENSE.md -o -name README.ijg \) \
  -exec cp {} "$stage/licences/libjpeg-turbo/" \;
rm -rf "$out/extract"

# The same files, in the same order and with a fixed time, make the same zip.
find "$stage" -exec touch -d "@${SOURCE_DATE_EPOCH:-1704067200}" {} +
rm -f "$out/$name-windows-x64.zip"
(cd "$out" && find "$name" -type f | LC_ALL=C sort | zip -q -X -@ "$name-windows-x64.zip")
makensis -V2 -DVERSION="$version" -DPAYLOAD="$stage" -DICON="$root/app/zandor.ico" \
  -DOUTFILE="$out/$name-setup.exe" "$root/packaging/windows/zandor.nsi"
echo "package: $out/$name-windows-x64.zip and $out/$name-setup.exe"
