#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# The Debian package is the same file, byte for byte, when it is built twice from the same
# sources: in two build folders of other names and depths, under the umasks 002 and 022, seconds
# apart, with SOURCE_DATE_EPOCH unset so that the last commit's date stands in for it. Each build
# is the default preset's (no tests) and makes only the game and what the package holds. On a
# difference it shows which: the two listings of the package's files and their checksums.
# Exits 77 (CTest: skipped) when a tool that building the package needs is missing.
#   test_reproducible_package.sh SOURCE_DIR CPACK
set -euo pipefail
source_dir="$1"
cpack="$2"

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian package dpkg-dev)"
    exit 77
  fi
done
source "$source_dir/scripts/lib/generator.sh"
generator_args

work="$(mktemp -d "${TMPDIR:-/tmp}/zandor-reproducible.XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

# build NAME UMASK: configures and builds into $work/NAME, then packages into $work/NAME-package.
build() {
  local build="$work/$1" out="$work/$1-package"
  echo "== build in $build with umask $2"
  (
    umask "$2"
    # Without the install's dependency on every target, cpack builds nothing more.
    cmake -S "$source_dir" --preset player "${generator_args[@]}" -B "$build" \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build "$build" --target Zandor
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
  )
}

build first 002
# The second build starts later on the clock than the first one ended.
sleep 2
build second/of/the/two 022

first="$(echo "$work"/first-package/*.deb)"
second="$(echo "$work"/second/of/the/two-package/*.deb)"
for deb in "$first" "$second"; do
  [[ -f "$deb" ]] || { echo "FAIL: no package in ${deb%/*}"; exit 1; }
done
if cmp "$first" "$second"; then
  echo "PASS: both builds made the same $(basename "$first") ($(stat -c %s "$first") bytes)"
  exit 0
fi

echo "FAIL: the two packages differ"
checksums() { dpkg-deb --ctrl-tarfile "$1" | tar -xO ./md5sums; }
echo "-- the files' modes, owners, sizes and times (first build, second build):"
diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") || true
echo "-- the files' checksums:"
diff <(checksums "$first") <(checksums "$second") || true
echo "-- the control files:"
diff <(dpkg-deb -I "$first") <(dpkg-deb -I "$second") || true
echo "-- the archive members:"
diff <(ar tv "$first") <(ar tv "$second") || true
exit 1
