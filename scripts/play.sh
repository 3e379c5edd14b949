#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Zandor and starts it. The build also makes what
# `cmake --install build` needs, so the install may follow.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-game.sh build
exec ./build/app/Zandor "$@"
