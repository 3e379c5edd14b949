# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# Read by cpack before it builds a package (CPACK_PROJECT_CONFIG_FILE): without SOURCE_DATE_EPOCH
# in the environment, the time of the sources (the last commit's) stands in for it, so that the
# package's file and archive times are those of the sources, not the moment of packaging.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  include("${CPACK_ZANDOR_SOURCE_DIR}/cmake/ZandorSourceDate.cmake")
  zandor_source_date_epoch(zandor_epoch "${CPACK_ZANDOR_SOURCE_DIR}")
  if(zandor_epoch)
    set(ENV{SOURCE_DATE_EPOCH} "${zandor_epoch}")
  else()
    message(WARNING "Neither git nor packaging/debian/changelog gives the time of the sources: "
                    "the package's times are the time of packaging. Set SOURCE_DATE_EPOCH.")
  endif()
endif()
