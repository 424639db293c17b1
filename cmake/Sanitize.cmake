# The checked builds: YUVANTRA_SANITIZE puts every target (game, tests, fuzz runners) under ASan and
# UBSan, with undefined behaviour fatal so a finding fails its test instead of scrolling past.
# YUVANTRA_LIBFUZZER adds clang's coverage hooks everywhere; only the fuzz targets link the fuzzer.
if(YUVANTRA_SANITIZE OR YUVANTRA_LIBFUZZER)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
  # A report needs function names and lines, not variables: line tables alone keep every test
  # executable a third of its size with full debug information (each links the whole game).
  add_compile_options(-g1)
endif()
if(YUVANTRA_LIBFUZZER)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "YUVANTRA_LIBFUZZER needs clang (CXX=clang++)")
  endif()
  # clang 14 cannot emit the function-type check beside coverage hooks in coroutine bodies
  # ("Cannot represent a difference across sections"); the GCC sanitizer build has no such check.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
