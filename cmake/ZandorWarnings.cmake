# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# zandor_warnings(target): the project's warning set, errors when ZANDOR_WERROR is on.
#
# Besides -Wall -Wextra -Wpedantic: a name that hides another (-Wshadow); a class with virtual
# functions but no virtual destructor (-Wnon-virtual-dtor); a function that hides a base's
# virtual overloads instead of overriding them (-Woverloaded-virtual); C-style casts, where a
# named cast says which conversion is meant (-Wold-style-cast); a path on which the optimiser
# sees a null pointer dereferenced (-Wnull-dereference, which sees nothing without optimisation).
# Qt's headers come through its imported targets as system headers, so they do not trip these.
set(ZANDOR_WARNING_FLAGS
    -Wall
    -Wextra
    -Wpedantic
    -Wshadow
    -Wnon-virtual-dtor
    -Woverloaded-virtual
    -Wold-style-cast
    -Wnull-dereference)

function(zandor_warnings target)
  # C++ sources only: a target may also hold a resource script or C code.
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${ZANDOR_WARNING_FLAGS}>")
  if(ZANDOR_WERROR)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
  endif()
endfunction()
