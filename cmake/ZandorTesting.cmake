# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
# zandor_add_test(NAME name SOURCES ... LIBS ... [ENV var=value ...] [LABELS ...])
# Builds one Qt Test executable, linked with the test-support library, and registers it with
# CTest. Window tests run on the offscreen platform unless ENV says otherwise, so they need no X
# server. A test that lacks a tool or a server exits with zandor_skip_return_code (Skip.h) and
# CTest reports it as skipped, not passed.
set(zandor_skip_return_code 77)

# The Qt headers are most of a test's compile time, and every test includes much the same ones:
# they are precompiled once per Qt level a test builds on (Core, Gui or Widgets, each with Qt
# Test) and reused by every test of that level. A reused header must see the same macros as when
# it was made, so the two that Qt Test defines per folder (for QFINDTESTDATA, which no test uses)
# are left undefined in the tests.
option(ZANDOR_TEST_PCH "Precompile the Qt headers once for all the tests" ON)
set(zandor_test_pch_headers_core <QtCore> <QtTest>)
set(zandor_test_pch_headers_gui <QtCore> <QtGui> <QtTest>)
set(zandor_test_pch_headers_widgets <QtCore> <QtGui> <QtWidgets> <QtTest>)
set(zandor_test_pch_libs_core Qt6::Core)
set(zandor_test_pch_libs_gui Qt6::Gui)
set(zandor_test_pch_libs_widgets Qt6::Widgets)

# The highest Qt level (core, gui or widgets) that `libs` bring with their compile definitions:
# their public and interface links, followed through.
function(zandor_qt_level out)
  set(level core)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST seen OR lib MATCHES "^\\$<LINK_ONLY:")
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib MATCHES "^Qt6?::Widgets$")
      set(level widgets)
    elseif(lib MATCHES "^Qt6?::Gui$" AND level STREQUAL core)
      set(level gui)
    endif()
    if(TARGET ${lib})
      get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
      if(deps)
        list(APPEND todo ${deps})
      endif()
    endif()
  endwhile()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

# Gives `target` the precompiled header of its Qt level, once every library it may link exists
# (at the end of the top folder: some are made in folders added after the tests).
function(zandor_use_test_pch target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  if(ZANDOR_TEST_PCH)
    # A deferred call reads its arguments when it runs: the names go in as text.
    string(JOIN " " libs ${ARG_LIBS})
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] \
                              CALL zandor_apply_test_pch ${target} ${libs})")
  endif()
endfunction()

function(zandor_apply_test_pch target)
  zandor_qt_level(level ${ARGN})
  set(pch zandor_test_pch_${level})
  if(NOT TARGET ${pch})
    # The header's own target: a program of one empty main(), built with the tests' flags.
    set(source "${PROJECT_BINARY_DIR}/${pch}.cpp")
    if(NOT EXISTS "${source}")
      file(WRITE "${source}" "int main() { return 0; }\n")
    endif()
    add_executable(${pch} "${source}")
    target_link_libraries(${pch} PRIVATE Qt6::Test ${zandor_test_pch_libs_${level}})
    target_compile_options(${pch} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    zandor_warnings(${pch})
    target_precompile_headers(${pch} PRIVATE ${zandor_test_pch_headers_${level}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

function(zandor_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test zandor_test_support ${ARG_LIBS})
  zandor_warnings(${ARG_NAME})
  zandor_use_test_pch(${ARG_NAME} LIBS Qt6::Test zandor_test_support ${ARG_LIBS})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set(env QT_QPA_PLATFORM=offscreen ${ARG_ENV})
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600
                       SKIP_RETURN_CODE ${zandor_skip_return_code})
  if(ARG_LABELS)
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
