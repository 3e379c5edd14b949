#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Cross-builds the whole game with the windows preset into BINARY_DIR, against the Qt and
# libjpeg-turbo that scripts/windows/ cross-built and cached (the test command builds them before
# the tests), with the host tools the Qt was built with and the enclosing build's generator.
# Exits 77 (CTest: skipped) when mingw-w64, the generator's build tool or either cached library
# is missing.
#   build-game.sh SOURCE_DIR BINARY_DIR
set -euo pipefail
source_dir="$1"
binary_dir="$2"

source "$source_dir/tests/windows/cross-build-env.sh"
prefixes=()
for script in build-qt.sh build-jpeg.sh; do
  prefix="$(bash "$source_dir/scripts/windows/$script" --print-prefix)"
  if [[ ! -f "$(dirname "$prefix")/done" ]]; then
    echo "SKIP: not built yet: $prefix (run bash scripts/windows/$script)"
    exit 77
  fi
  prefixes+=("$prefix")
done

# The host tools the Qt was built with: the machine's own or build-qt-host.sh's, of the same version.
host="$(bash "$source_dir/scripts/windows/build-qt-host.sh" --print-prefix)"
if [[ "$host" != /usr && ! -f "$(dirname "$host")/done" ]]; then
  echo "SKIP: not built yet: $host (run bash scripts/windows/build-qt.sh)"
  exit 77
fi

cmake -S "$source_dir" --preset windows "${generator_args[@]}" -B "$binary_dir" \
  -DZANDOR_WINDOWS_QT_PREFIX="${prefixes[0]}" -DZANDOR_WINDOWS_JPEG_PREFIX="${prefixes[1]}" \
  -DQT_HOST_PATH="$host" >/dev/null
cmake --build "$binary_dir" --target Zandor
