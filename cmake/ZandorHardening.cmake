# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# The hardening that Debian's toolchain gives a package by default (dpkg-buildflags with
# hardening=+all), for the optimised build types that installs and packages are made from:
# a strong stack protector, _FORTIFY_SOURCE=2 (which needs optimisation), format-string checks,
# position-independent executables, and a read-only relocation table bound at start (RELRO and
# BIND_NOW). Debug builds stay as they are, so a debugger sees plain code.
#
# Builds checked by AddressSanitizer (the fuzzers, ZANDOR_FUZZ, and any build whose
# CMAKE_CXX_FLAGS ask for -fsanitize=address, as the asan-ubsan preset does) are not hardened:
# _FORTIFY_SOURCE swaps memcpy, strcpy and the like for their checked variants, which ASan does
# not intercept, so the overflows it should report would go unseen or end in the fortify abort
# without its report, and the stack protector checks less than ASan does already.
option(ZANDOR_HARDENING "Harden the Release, RelWithDebInfo and MinSizeRel builds" ON)

set(zandor_address_sanitizer OFF)
if(ZANDOR_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize=([^ ]*,)?address")
  set(zandor_address_sanitizer ON)
endif()
if(ZANDOR_HARDENING AND zandor_address_sanitizer)
  message(STATUS "Hardening: off, AddressSanitizer checks this build")
endif()

if(ZANDOR_HARDENING AND NOT zandor_address_sanitizer AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND UNIX AND NOT APPLE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  set(zandor_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  set(zandor_cxx "$<COMPILE_LANGUAGE:CXX>")
  # -U first: a compiler that already defines _FORTIFY_SOURCE (another level) would warn about
  # the redefinition, and warnings are errors in CI.
  add_compile_options(
    "$<$<AND:${zandor_optimised},${zandor_cxx}>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<$<AND:${zandor_optimised},${zandor_cxx}>:-fstack-protector-strong>"
    "$<$<AND:${zandor_optimised},${zandor_cxx}>:-Wformat;-Werror=format-security>")
  add_link_options("$<${zandor_optimised}:LINKER:-z,relro;LINKER:-z,now>")
endif()
