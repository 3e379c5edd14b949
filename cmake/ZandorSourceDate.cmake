# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# zandor_source_date_epoch(out source_dir): the time the sources are from, in seconds since
# 1970: the last commit's when source_dir is the top of a git work tree, else the date of the
# newest entry of packaging/debian/changelog (a tree exported without git). Empty when neither
# can be read. Only scriptable commands: cpack runs it too.
function(zandor_source_date_epoch out source_dir)
  set(epoch "")
  find_program(ZANDOR_GIT git)
  if(ZANDOR_GIT)
    execute_process(COMMAND "${ZANDOR_GIT}" -C "${source_dir}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE top_failed ERROR_QUIET)
    file(REAL_PATH "${source_dir}" real_source)
    if(NOT top_failed AND top)
      file(REAL_PATH "${top}" top)
    endif()
    # Only the tree's own history: a tree unpacked inside another repository has none.
    if(NOT top_failed AND top STREQUAL real_source)
      execute_process(COMMAND "${ZANDOR_GIT}" -C "${source_dir}" log -1 --format=%ct
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    set(epoch "")
    set(changelog "${source_dir}/packaging/debian/changelog")
    if(EXISTS "${changelog}")
      # The trailer line of the first entry: " -- Name <mail>  Tue, 22 Dec 2026 12:00:00 +0000".
      file(STRINGS "${changelog}" trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
      string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
      if(date)
        execute_process(COMMAND date -d "${date}" +%s OUTPUT_VARIABLE epoch
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
      set(epoch "")
    endif()
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()
