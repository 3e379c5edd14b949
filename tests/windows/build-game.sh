#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Cross-builds the whole game with the windows preset into BINARY_DIR, against the Qt and
# libjpeg-turbo that scripts/windows/ cross-built and cached (the test command builds them before
# the tests), with the enclosing build's generator. Exits 77 (CTest: skipped) when mingw-w64, the
# generator's build tool or either cached library is missing.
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

cmake -S "$source_dir" --preset windows "${generator_args[@]}" -B "$binary_dir" \
  -DZANDOR_WINDOWS_QT_PREFIX="${prefixes[0]}" -DZANDOR_WINDOWS_JPEG_PREFIX="${prefixes[1]}" >/dev/null
cmake --build "$binary_dir" --target Zandor
