# Use ccache when it is installed: rebuilds on CI and on a developer's machine stay cheap.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
# clang writes each header's modification time into a precompiled header, so a fresh checkout
# (every CI run) made a precompiled header unlike the cached one, and the compiler cache, which
# hashes the precompiled header with each unit that loads it, found none of those units. Without the
# times the header comes out byte for byte the same for the same sources and path. The build
# system, not clang's check of the times, rebuilds a precompiled header when a header changes.
add_compile_options("$<$<COMPILE_LANG_AND_ID:CXX,Clang>:SHELL:-Xclang -fno-pch-timestamp>")
