# The web build: the game logic, the simulator and their tests compiled to
# WebAssembly with Debian's Emscripten (the `web` preset). For now every
# program it makes runs under node.

# emcc runs Debian's acorn under node when it links, and a node from outside
# Debian does not look for it in /usr/share/nodejs.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Exceptions work as on the desktop (Emscripten leaves catching out unless
# asked): the tests check that some faults throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# CTest runs the test programs under node. Node 18 and later would fetch the
# .wasm beside the .js as if from a web server and fail on the file path;
# without fetch, the loader reads it from the file system.
find_program(SIXSHOT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SIXSHOT_NODE} --no-experimental-fetch)

# GoogleTest for wasm, from the source Debian ships with libgtest-dev.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# A program run under node from the command line: it sees the real file
# system, grows its heap as needed, flushes its output at exit, and its .js
# starts with a line that lets the shell run it like a native program.
set(SIXSHOT_NODE_SHEBANG ${CMAKE_CURRENT_LIST_DIR}/node_shebang.js)
function(sixshot_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1 "SHELL:--extern-pre-js ${SIXSHOT_NODE_SHEBANG}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SIXSHOT_NODE_SHEBANG})
  add_custom_command(TARGET ${target} POST_BUILD COMMAND chmod +x $<TARGET_FILE:${target}>)
endfunction()

# The page's picture and sound libraries (zlib, libpng, libogg, libvorbis),
# cross-built by tools/thirdparty/build-libs.sh web into a cache outside the
# clone, one prefix per pinned version; pkg-config and find_package see only
# them.
if(SIXSHOT_BUILD_PLATFORM)
  include(${CMAKE_CURRENT_LIST_DIR}/pinned_libraries.cmake)
  sixshot_pinned_prefixes(web SIXSHOT_DEPS_PREFIXES)
  set(SIXSHOT_PC_PATH "")
  foreach(prefix IN LISTS SIXSHOT_DEPS_PREFIXES)
    list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
    string(APPEND SIXSHOT_PC_PATH ":${prefix}/lib/pkgconfig")
  endforeach()
  string(SUBSTRING "${SIXSHOT_PC_PATH}" 1 -1 SIXSHOT_PC_PATH)
  set(ENV{PKG_CONFIG_LIBDIR} ${SIXSHOT_PC_PATH})
  set(ENV{PKG_CONFIG_PATH} "")
  # Static archives: vorbisfile brings vorbis and ogg.
  set(PKG_CONFIG_ARGN --static)
endif()
