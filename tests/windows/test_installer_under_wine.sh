#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# The Windows packages in a fresh Wine prefix: the game unpacked from the portable zip starts and
# shows its main window; a silent install puts the game (the same file as in the zip) under
# Program Files, a Start-menu entry and an entry in the list of installed programs with the
# version and the publisher, and the installed game starts and shows its main window; the silent
# uninstall removes all of it.
#   test_installer_under_wine.sh SETUP_EXE ZIP VERSION
# Exits 77 (CTest: skipped) where Wine, unzip, Xvfb or xdotool is missing or the packages were not
# built.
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
for tool in unzip:unzip Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "SKIP: ${tool%%:*} is not installed (Debian package ${tool#*:})"
    exit 77
  fi
done
# Not built only where the build before was skipped (no mingw-w64, no cached Windows Qt, no nsis);
# a build that failed has failed the run already.
for file in "$setup" "$zip"; do
  if [[ ! -f "$file" ]]; then
    echo "SKIP: $file was not built"
    exit 77
  fi
done

# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
# The installer and the uninstaller need no screen; an empty DISPLAY keeps them off any the caller
# has. The game runs on a private Xvfb of its own.
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Starts the game EXE (a Unix path) on the private X server and waits up to 90 s for its main
# window: visible, titled Zandor, its client area the main window's fixed 792 pixels wide (a
# message box of the same title, such as Qt's on a missing platform plugin, is narrower). Then
# ends it with the prefix's Wine processes. $1 says where the game was started from.
shows_main_window() {
  local where="$1" exe="$2" log="$work/game.log" id width="" titles
  # Wine's processes keep the display of the session they started in: the session of the
  # installer's and reg's runs, which have none, ends first.
  "$wineserver" -w
  # Qt writes its messages (a missing plugin, say) to the debugger output, which +debugstr shows.
  DISPLAY="$display" WINEDEBUG=-all,+debugstr "$wine" "$exe" >"$log" 2>&1 &
  local pid=$!
  for _ in $(seq 450); do
    for id in $(DISPLAY="$display" xdotool search --onlyvisible --name '^Zandor$' 2>/dev/null); do
      width="$(DISPLAY="$display" xwininfo -id "$id" | awk '$1 == "Width:" { print $2 }')"
      [[ "$width" == 792 ]] && break 2
    done
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  titles="$(DISPLAY="$display" xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null |
    tr '\n' ',' || true)"
  "$wineserver" -k 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$wineserver" -w
  [[ "$width" == 792 ]] ||
    fail "Zandor.exe $where showed no main window (windows: ${titles:-none}; $(tail -n 3 "$log" | tr '\n' ' '))"
  echo "ok: Zandor.exe $where shows its main window"
}

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zandor'
value() { "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

# A prefix of its own, made before the install so that only the installer's traces are compared.
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
snapshot() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path ./users -prune -o -print | LC_ALL=C sort); }
before="$(snapshot)"
start_private_xvfb "$work/xvfb.log" || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"

# The portable game, run from where the zip was unpacked.
unzip -q "$zip" -d "$work/zip"
shows_main_window "from the unpacked zip" "$work/zip/Zandor-$version/Zandor.exe"

"$wine" "$setup" /S
"$wineserver" -w
dir="$WINEPREFIX/drive_c/Program Files/Zandor"
[[ -f "$dir/Zandor.exe" ]] || fail "no Zandor.exe under Program Files"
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
shows_main_window "from the installed folder" "$dir/Zandor.exe"

# The uninstaller copies itself away and returns at once; Wine's server waits for the copy.
"$wine" "C:\\Program Files\\Zandor\\Uninstall.exe" /S
"$wineserver" -w
[[ ! -e "$dir" ]] || fail "the uninstall left $(cd "$dir" && find . | head -n 5 | tr '\n' ' ')"
[[ -z "$(value DisplayName)" ]] || fail "the uninstall left the entry in the list of installed programs"
after="$(snapshot)"
[[ "$before" == "$after" ]] || fail "the uninstall left: $(diff <(echo "$before") <(echo "$after") | grep '^>' | head -n 5 | tr '\n' ' ')"
echo "PASS: the zip's and the installed Zandor $version start; silent install and uninstall"
