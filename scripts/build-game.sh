#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# Builds the game, and with it every file that `cmake --install` installs, in the folder given
# (default: build, the default preset's). scripts/play.sh builds through this script.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target Zandor
