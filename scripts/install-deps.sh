#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that Zandor needs, but only those that are missing.
# Without arguments: what building, installing and running need (scripts/packages/build.txt).
# With --package: also what making and checking the Debian package needs (package.txt).
# With --tests: also that and every scripts/packages/test*.txt. Runs apt-get as root, or through sudo.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

lists=("$here/packages/build.txt")
case "${1:-}" in
  "") ;;
  --package) lists+=("$here/packages/package.txt") ;;
  --tests) lists+=("$here/packages/package.txt" "$here"/packages/test*.txt) ;;
  *) echo "usage: $0 [--package | --tests]" >&2; exit 2 ;;
esac
mapfile -t packages < <(sed -e 's/#.*//' "${lists[@]}" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; exit 1; }
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
