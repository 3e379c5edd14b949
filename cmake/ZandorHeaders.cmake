# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# zandor_own_headers(target): the target's users include its headers by the folder's path in the
# tree (for example "game/MainRules.h", "platform/win32/DisplayModeRequest.h" or
# "tests/support/Fakes.h") and see no other folder of the tree through it. The include root is a
# folder in the build tree that holds one link, at that path, to the folder. A library exports it
# to its users (an interface library only to them); an executable keeps it to itself.
function(zandor_own_headers target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "-" rootName "${folder}")
  set(root "${PROJECT_BINARY_DIR}/include/${rootName}")
  set(link "${root}/${folder}")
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
