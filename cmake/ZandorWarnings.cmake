# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# zandor_warnings(target): the project's warning set, errors when ZANDOR_WERROR is on.
function(zandor_warnings target)
  # C++ sources only: a target may also hold a resource script or C code.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic>)
  if(ZANDOR_WERROR)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
  endif()
endfunction()
