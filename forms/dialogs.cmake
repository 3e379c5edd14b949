# The window base that all four windows share, and the three secondary windows: the resolution
# dialog FVideo, the About window FAcercaDe and the How-to-start window FComoEmpezar.
add_library(zandor_dialogs STATIC
  "${CMAKE_CURRENT_LIST_DIR}/widgets/FormWindow.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/widgets/FormWindow.h"
  "${CMAKE_CURRENT_LIST_DIR}/Video.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/Video.h"
  "${CMAKE_CURRENT_LIST_DIR}/AcercaDe.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/AcercaDe.h"
  "${CMAKE_CURRENT_LIST_DIR}/ComoEmpezar.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/ComoEmpezar.h"
)
# Sources include "forms/...", "assets/..." and "platform/..." from the repository's root.
target_include_directories(zandor_dialogs PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
target_compile_features(zandor_dialogs PUBLIC cxx_std_20)
target_link_libraries(zandor_dialogs PUBLIC Qt6::Widgets zandor_assets zandor_platform)
zandor_warnings(zandor_dialogs)
