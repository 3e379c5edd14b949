# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # generator_args is read by the sourcing script
# Sourced by the scripts that configure a build of their own with a preset.
#
# generator_args
#   The presets name Ninja. A build started from another build (a test of a distribution's build,
#   which may use Unix Makefiles) sets CMAKE_GENERATOR to that build's generator, and the nested
#   build uses it too: sets the array `generator_args` to `-G "$CMAKE_GENERATOR"` then, else to
#   nothing. Exits 77 (CTest: skipped) when the generator's build tool is not installed.
generator_args() {
  generator_args=()
  local generator="${CMAKE_GENERATOR:-}" tool=""
  case "${generator:-Ninja}" in
    Ninja*) tool="ninja" ;;
    *Makefiles*) tool="make" ;;
  esac
  if [[ -n "$tool" ]] && ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool, the build tool of the ${generator:-Ninja} generator, is not installed"
    exit 77
  fi
  [[ -n "$generator" ]] && generator_args=(-G "$generator")
  return 0
}
