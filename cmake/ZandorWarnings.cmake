# zandor_warnings(target): the project's warning set, errors when ZANDOR_WERROR is on.
function(zandor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZANDOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
