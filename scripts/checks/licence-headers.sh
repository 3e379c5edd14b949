#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Every tracked C++, CMake and shell source carries its SPDX licence line; lists those that do not.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec bash scripts/add-spdx-headers.sh --check
