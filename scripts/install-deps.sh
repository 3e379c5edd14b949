#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Zandor need,
# but only those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libturbojpeg0-dev libxrandr-dev
  # fonts built into the program
  fonts-comic-neue fonts-dejavu-core fonts-liberation2
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(
    # real X servers, screenshots and key events for the end-to-end tests
    xvfb xserver-xephyr x11-xserver-utils xdotool imagemagick
    # regional formats for the clock tests
    locales-all
  )
fi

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
