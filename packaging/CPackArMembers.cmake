# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# Run by cpack after it made the package (CPACK_POST_BUILD_SCRIPTS). A .deb is an ar archive of
# three members, and CPack (3.25) writes each member's mode as that of its working file, which
# the packager's umask decides (0664 under umask 002). Debian's own dpkg-deb writes 0644: this
# sets each member's mode field to that, in place, so the package is the same under any umask.
# An ar member's header is 60 characters: name (16), time (12), owner (6), group (6), mode (8),
# size (10) and "`\n"; the member's data follows, padded to an even length.
find_program(ZANDOR_DD dd REQUIRED)
set(mode_field "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
file(WRITE "${mode_field}" "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${deb}" total)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is no ar archive")
  endif()
  set(offset 8)
  while(offset LESS total)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$" OR NOT header MATCHES "`\n$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_at "${offset} + 40")
    execute_process(COMMAND "${ZANDOR_DD}" "of=${deb}" bs=1 "seek=${mode_at}" conv=notrunc
                            status=none
                    INPUT_FILE "${mode_field}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Could not set the mode of an ar member of ${deb}")
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
file(REMOVE "${mode_field}")
