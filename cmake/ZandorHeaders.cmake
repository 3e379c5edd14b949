# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# zandor_own_headers(target [path]): the target's users include its headers as "<path>/Name.h"
# (for example "game/MainRules.h") and see no other folder of the tree through it. `path` is the
# target's folder as seen from the top of the tree, by default the folder's own name (a layer's
# folder: "game"); a folder deeper down names its whole way ("platform/win32").
# The include root is a folder in the build tree that holds one link, at `path`, to the folder.
# A library exports it to its users (an interface library only to them); an executable keeps it
# to itself.
function(zandor_own_headers target)
  if(ARGC GREATER 1)
    set(path "${ARGV1}")
  else()
    get_filename_component(path "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  string(REPLACE "/" "-" rootName "${path}")
  set(root "${PROJECT_BINARY_DIR}/include/${rootName}")
  set(link "${root}/${path}")
  get_filename_component(linkParent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${linkParent}")
  # Made once; made again when the source tree has moved and the link points elsewhere.
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" pointsTo)
    if(NOT "${pointsTo}" STREQUAL "${CMAKE_CURRENT_SOURCE_DIR}")
      file(REMOVE "${link}")
    endif()
  endif()
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${link}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  elseif(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
