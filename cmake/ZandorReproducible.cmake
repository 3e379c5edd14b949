# SPDX-FileCopyrightText: 2026 Quimbo Design
# SPDX-License-Identifier: MIT
#
# What makes the Debian package the same file, byte for byte, when it is built twice from the
# same sources in other folders, under another umask or at another time (the README's Package
# command; tests/install/test_reproducible_package.sh builds it twice and compares):
# - the compiler writes the source folder as "." and the build folder as "build" into the
#   debugging data and __FILE__, so neither folder's name reaches the objects, nor through the
#   debugging data the linker's build id, which the stripped game keeps. The build folder's rule
#   comes last so that it wins for a build folder inside the source folder. Debug builds keep the
#   real paths, for the debugger;
# - moc includes a header by its path below the target's include directory that holds it, not by
#   a relative path from the build folder, whose depth the debugging data would keep, and the
#   resources store no file times (assets/CMakeLists.txt);
# - directories that an installation creates are 0755 whatever the umask (the files' modes are
#   the install() rules' own);
# - the file and archive times are SOURCE_DATE_EPOCH (packaging/CPackSourceDate.cmake sets it
#   for cpack when it is not set, from cmake/ZandorSourceDate.cmake);
# - the modes of the .deb's three members are 0644 whatever the umask (CPack gives them its
#   working files' modes: packaging/CPackArMembers.cmake puts them right).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(
    "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
    "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
endif()

set(CMAKE_AUTOMOC_PATH_PREFIX ON)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
