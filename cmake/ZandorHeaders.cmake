# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# zandor_own_headers(target): the target's users include its headers as "<folder>/Name.h" (for
# example "game/MainRules.h") and see no other folder of the tree through it. The include root
# is a folder in the build tree that holds one link, named like the layer's folder, to it.
function(zandor_own_headers target)
  get_filename_component(layer "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${PROJECT_BINARY_DIR}/include/${layer}")
  file(MAKE_DIRECTORY "${root}")
  # Made once; made again when the source tree has moved and the link points elsewhere.
  set(link "${root}/${layer}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" pointsTo)
    if(NOT "${pointsTo}" STREQUAL "${CMAKE_CURRENT_SOURCE_DIR}")
      file(REMOVE "${link}")
    endif()
  endif()
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${link}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
