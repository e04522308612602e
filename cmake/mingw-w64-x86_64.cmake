# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour of g++ 12,
# so std::thread works). The libraries come from Debian's zlib for MinGW and from the cache that
# tools/thirdparty/build-libs.sh windows fills; programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SIXSHOT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SIXSHOT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SIXSHOT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${SIXSHOT_MINGW}-windres)

# The cached libraries, one prefix per pinned version.
include(${CMAKE_CURRENT_LIST_DIR}/pinned_libraries.cmake)
sixshot_pinned_prefixes(windows SIXSHOT_DEPS_PREFIXES)

set(CMAKE_FIND_ROOT_PATH /usr/${SIXSHOT_MINGW} ${SIXSHOT_DEPS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives only: MinGW's zlib also ships an import library that CMake would prefer. The
# Windows platform files set the suffixes after this file, so they are set again after project().
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-static-libraries.cmake)

# pkg-config sees only the Windows libraries, with what static linking needs.
set(SIXSHOT_PC_PATH /usr/${SIXSHOT_MINGW}/lib/pkgconfig)
foreach(prefix IN LISTS SIXSHOT_DEPS_PREFIXES)
  string(APPEND SIXSHOT_PC_PATH ":${prefix}/lib/pkgconfig")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} ${SIXSHOT_PC_PATH})
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# One self-contained program: libgcc, libstdc++ and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Programs and tests run under Wine, in a prefix of this build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
