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
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

holder="${ZANDOR_SPDX_HOLDER:-2026 Quimbo Design}"
licence="MIT"

# Writes the header into `file` with the comment leader `leader`, after a "#!" line if any.
add_header() {
  local file="$1" leader="$2" tmp
  tmp="$(mktemp "${file}.spdx.XXXXXX")"
  {
    if [[ "$(head -c 2 -- "$file")" == "#!" ]]; then
      head -n 1 -- "$file"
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

while IFS= read -r -d '' file; do
  [[ -f "$file" && ! -L "$file" ]] || continue
  case "$file" in
    *.cpp | *.h | *.hpp | *.cc) leader="//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake) leader="#" ;;
    *.sh) leader="#" ;;
    *)
      # A shell script without the suffix (.ci/run) is known by its "#!" line.
      head -n 1 -- "$file" | grep -Eq '^#!.*[/ ](ba|da)?sh( |$)' || continue
      leader="#"
      ;;
  esac
  head -n 10 -- "$file" | grep -q 'SPDX-License-Identifier:' && continue
  add_header "$file" "$leader"
done < <(git ls-files -z)
