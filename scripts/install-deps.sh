#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Zandor needs (Debian 12 and 13, and testing), but only those
# that are missing. A line of a list may start with the releases it is for: "12:" for Debian 12
# only, "13+:" for Debian 13 and later (testing and unstable count as the newest); the other
# lines are for every release.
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
# The Debian release's number: testing and unstable have no VERSION_ID.
release=9999
if [[ -r /etc/os-release ]]; then
  release="$(. /etc/os-release && echo "${VERSION_ID:-9999}")"
  release="${release%%.*}"
fi
# Each list's lines for this release, the release prefix taken off.
packages_for_release() {
  sed -e 's/#.*//' "$@" | awk -v release="$release" '
    match($0, /^[[:space:]]*[0-9]+\+?:/) {
      prefix = substr($0, RSTART, RLENGTH); sub(/^[[:space:]]*/, "", prefix); sub(/:$/, "", prefix)
      rest = substr($0, RSTART + RLENGTH)
      if (prefix ~ /\+$/) { if (release + 0 < substr(prefix, 1, length(prefix) - 1) + 0) next }
      else if (release + 0 != prefix + 0) next
      print rest; next
    }
    { print }'
}
mapfile -t packages < <(packages_for_release "${lists[@]}" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)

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
