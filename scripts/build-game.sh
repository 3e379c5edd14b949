#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# Builds the game, and with it every file that `cmake --install` installs, in the folder given
# (default: build, the default preset's). scripts/play.sh builds through this script. With
# CMAKE_GENERATOR set, the build uses that generator instead of the preset's Ninja (see
# scripts/lib/generator.sh); exits 77 when the generator's build tool is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/generator.sh
build="${1:-build}"
generator_args
cmake --preset player "${generator_args[@]}" -B "$build" >/dev/null
cmake --build "$build" --target Zandor
