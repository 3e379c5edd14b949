#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# Adds the licence header to every tracked C++, CMake and shell source that has none:
#   // SPDX-FileCopyrightText: 2026 Quimbo Design      (C++)
#   // SPDX-License-Identifier: MIT
# and the same with "#" in CMake files and shell scripts (also those without the .sh suffix
# that a "#!" line names), where it goes after the "#!" line.
# A file that names an SPDX-License-Identifier in its first ten lines is left as it is, so a
# second run changes nothing. Run from anywhere inside the repository; it lists what it changed.
# With --check it changes nothing: it lists the sources that lack the line and fails if any does.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

holder="${ZANDOR_SPDX_HOLDER:-2026 Quimbo Design}"
licence="MIT"

# Writes the header into `file` with the comment leader `leader`, after a "#!" line if any.
add_header() {
  local file="$1" leader="$2" tmp
  tmp="$(mktemp "${file}.spdx.XXXXXX")"
  {
    if [[ "$(head -c 2 -- "$file")" == "#!" ]]; then
      head -n 1 -- "$file"
      # A file that is a "#!" line alone, without its newline: the header starts a line of its own.
      [[ -z "$(head -n 1 -- "$file" | tail -c 1)" ]] || printf '\n'
      printf '%s SPDX-FileCopyrightText: %s\n%s SPDX-License-Identifier: %s\n' \
        "$leader" "$holder" "$leader" "$licence"
      tail -n +2 -- "$file"
    else
      printf '%s SPDX-FileCopyrightText: %s\n%s SPDX-License-Identifier: %s\n' \
        "$leader" "$holder" "$leader" "$licence"
      cat -- "$file"
    fi
  } >"$tmp"
  # Keep the file's mode (an executable script stays executable).
  chmod --reference="$file" -- "$tmp"
  mv -f -- "$tmp" "$file"
  printf '%s\n' "$file"
}

missing=0
while IFS= read -r -d '' file; do
  [[ -f "$file" && ! -L "$file" ]] || continue
  case "$file" in
    *.cpp | *.h | *.hpp | *.cc) leader="//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake) leader="#" ;;
    *.sh) leader="#" ;;
    *)
      # A shell script without the suffix (.ci/run) is known by its "#!" line.
      grep -Eq '^#!.*[/ ](ba|da)?sh( |$)' < <(head -n 1 -- "$file") || continue
      leader="#"
      ;;
  esac
  # Read through a process substitution, not a pipe: grep -q stops at the first match, and with
  # pipefail the SIGPIPE that head then gets on a long line would count as no match.
  grep -q 'SPDX-License-Identifier:' < <(head -n 10 -- "$file") && continue
  if $check; then
    printf '%s\n' "$file"
    missing=$((missing + 1))
  else
    add_header "$file" "$leader"
  fi
done < <(git ls-files -z)

if $check && ((missing > 0)); then
  echo "${missing} source file(s) without an SPDX-License-Identifier line:" \
    "run bash scripts/add-spdx-headers.sh" >&2
  exit 1
fi
