#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# The Windows installer in a fresh Wine prefix: a silent install puts the game (the same file as
# in the portable zip) under Program Files, a Start-menu entry and an entry in the list of
# installed programs with the version and the publisher; the silent uninstall removes all of it.
#   test_installer_under_wine.sh SETUP_EXE ZIP VERSION
# Exits 77 (CTest: skipped) where Wine or unzip is missing or the packages were not built.
set -euo pipefail
setup="$1" zip="$2" version="$3"

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[[ -x "$wine" ]] || wine="$(command -v wine64 || true)"
[[ -x "$wineserver" ]] || wineserver="$(command -v wineserver || true)"
if [[ -z "$wine" || -z "$wineserver" ]]; then
  echo "SKIP: wine64 is not installed (Debian package wine64)"
  exit 77
fi
if ! command -v unzip >/dev/null; then
  echo "SKIP: unzip is not installed (Debian package unzip)"
  exit 77
fi
# Not built only where the build before was skipped (no mingw-w64, no cached Windows Qt, no nsis);
# a build that failed has failed the run already.
for file in "$setup" "$zip"; do
  if [[ ! -f "$file" ]]; then
    echo "SKIP: $file was not built"
    exit 77
  fi
done

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
# Wine's programs need no screen here; an empty DISPLAY keeps them off any the caller has.
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zandor'
value() { "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

# A prefix of its own, made before the install so that only the installer's traces are compared.
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
snapshot() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path ./users -prune -o -print | LC_ALL=C sort); }
before="$(snapshot)"

"$wine" "$setup" /S
"$wineserver" -w
dir="$WINEPREFIX/drive_c/Program Files/Zandor"
[[ -f "$dir/Zandor.exe" ]] || fail "no Zandor.exe under Program Files"
unzip -q "$zip" -d "$work/zip"
cmp -s "$dir/Zandor.exe" "$work/zip/Zandor-$version/Zandor.exe" ||
  fail "the installed Zandor.exe differs from the zip's"
[[ -f "$dir/licences/qt/LGPL-3.0-only.txt" ]] || fail "the licences were not installed"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zandor/Zandor.lnk"
[[ -f "$shortcut" ]] || fail "no Start-menu entry at $shortcut"
[[ "$(value DisplayName)" == Zandor ]] || fail "DisplayName is '$(value DisplayName)'"
[[ "$(value DisplayVersion)" == "$version" ]] || fail "DisplayVersion is '$(value DisplayVersion)'"
[[ "$(value Publisher)" == "Quimbo Design" ]] || fail "Publisher is '$(value Publisher)'"
[[ "$(value UninstallString)" == '"C:\Program Files\Zandor\Uninstall.exe"' ]] ||
  fail "UninstallString is '$(value UninstallString)'"

# The uninstaller copies itself away and returns at once; Wine's server waits for the copy.
"$wine" "C:\\Program Files\\Zandor\\Uninstall.exe" /S
"$wineserver" -w
[[ ! -e "$dir" ]] || fail "the uninstall left $(cd "$dir" && find . | head -n 5 | tr '\n' ' ')"
[[ -z "$(value DisplayName)" ]] || fail "the uninstall left the entry in the list of installed programs"
after="$(snapshot)"
[[ "$before" == "$after" ]] || fail "the uninstall left: $(diff <(echo "$before") <(echo "$after") | grep '^>' | head -n 5 | tr '\n' ' ')"
echo "PASS: silent install and uninstall of Zandor $version"
