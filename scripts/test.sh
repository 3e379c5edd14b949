#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests

# The rules library must build on its own, without Qt.
cmake --preset game-only >/dev/null
cmake --build --preset game-only

cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci "$@"

# Further checks (sanitizers, fuzzing, ...) each live in a script of their own.
for check in scripts/checks/*.sh; do
  [[ -e "$check" ]] || continue
  echo "== ${check}"
  bash "$check"
done
