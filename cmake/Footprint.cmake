# The size of the build on disk. Every test executable links the whole game, so the debug
# information and the relocations of the game are written once per suite: compressed debug sections
# (objects and executables, read by gdb and the sanitizers as they are) and packed relative
# relocations (the sanitizers' metadata is mostly pointers) keep two full builds and their caches
# within a small disk. Each flag is used only where the toolchain takes it.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz YUVANTRA_HAS_GZ)
if(YUVANTRA_HAS_GZ)
  add_compile_options(-gz)
endif()
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib YUVANTRA_HAS_COMPRESSED_LINK)
if(YUVANTRA_HAS_COMPRESSED_LINK)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
check_linker_flag(CXX -Wl,-z,pack-relative-relocs YUVANTRA_HAS_PACKED_RELOCS)
if(YUVANTRA_HAS_PACKED_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
