# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# zandor_add_test(NAME name SOURCES ... LIBS ... [ENV var=value ...] [LABELS ...])
# Builds one Qt Test executable, linked with the test-support library, and registers it with
# CTest. Window tests run on the offscreen platform unless ENV says otherwise, so they need no X
# server. A test that lacks a tool or a server exits with zandor_skip_return_code (Skip.h) and
# CTest reports it as skipped, not passed.
set(zandor_skip_return_code 77)

function(zandor_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test zandor_test_support ${ARG_LIBS})
  zandor_warnings(${ARG_NAME})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set(env QT_QPA_PLATFORM=offscreen ${ARG_ENV})
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600
                       SKIP_RETURN_CODE ${zandor_skip_return_code})
  if(ARG_LABELS)
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
