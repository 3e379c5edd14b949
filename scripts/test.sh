#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the format, builds everything with warnings as errors and runs
# every test and check. Under CI=true a test that CTest reports as skipped (a tool or an X server
# missing), or a check that exits 77, fails the run: the CI machine installs every
# scripts/packages/test*.txt, so nothing may skip there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests

# Every tracked C++ source as .clang-format has it.
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${sources[@]}"; then
  echo "Format: the files above differ from .clang-format; run clang-format -i on them." >&2
  exit 1
fi

# The rules library must build on its own, without Qt.
cmake --preset game-only >/dev/null
cmake --build --preset game-only

cmake --preset ci >/dev/null
cmake --build --preset ci

# The static Qt and libjpeg-turbo of the Windows game, cross-built from Debian 13's source packages
# (with Qt's host tools built from the same source where the machine's are another version) and
# cached per machine: a no-op once built, about half an hour on two cores the first time.
if [[ "${CI:-}" == true ]]; then jobs="$(nproc)"; else jobs=4; fi
JOBS="${JOBS:-$jobs}" bash scripts/windows/build-qt.sh >/dev/null
JOBS="${JOBS:-$jobs}" bash scripts/windows/build-jpeg.sh >/dev/null
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
ctest --preset ci "$@" | tee "$log"
if [[ "${CI:-}" == true ]] && grep -q '(Skipped)' "$log"; then
  echo "Under CI=true no test may be skipped; these were:" >&2
  grep '(Skipped)' "$log" | sed 's/^[[:space:]]*/  /' >&2
  exit 1
fi

# Further checks (a fresh Debian root, sanitizers, fuzzing, ...) each live in a script of their
# own. A check that cannot run here exits 77, as a skipped test does, and under CI=true fails too.
skipped_checks=()
for check in scripts/checks/*.sh; do
  [[ -e "$check" ]] || continue
  echo "== ${check}"
  status=0
  bash "$check" || status=$?
  if [[ $status -eq 77 ]]; then
    if [[ "${CI:-}" == true ]]; then
      echo "Under CI=true no check may be skipped: ${check} was." >&2
      exit 1
    fi
    skipped_checks+=("$check")
  elif [[ $status -ne 0 ]]; then
    exit "$status"
  fi
done
if [[ ${#skipped_checks[@]} -gt 0 ]]; then
  echo "Skipped here (they could not run; see their messages above):"
  printf '  %s\n' "${skipped_checks[@]}"
fi
