# Every library the project links, found once, here, for every folder. The
# Debian packages that provide them are installed by tools/setup.sh.
if(EMSCRIPTEN)
  # The web build links no system library: cmake/web.cmake builds GoogleTest and
  # puts the libraries build-libs.sh web made on the search paths.
  if(SIXSHOT_BUILD_PLATFORM)
    find_package(PkgConfig REQUIRED)
    find_package(PNG REQUIRED)
    find_package(ZLIB REQUIRED)
    pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
  endif()
  return()
endif()
find_package(PkgConfig REQUIRED)

# Pictures and sounds: the platform reads them, the asset generator writes
# them, the tests make fixtures of them.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
if(SIXSHOT_BUILD_TOOLS OR SIXSHOT_BUILD_TESTS)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
endif()

set(SIXSHOT_WITH_DESKTOP OFF)
if(SIXSHOT_BUILD_PLATFORM AND SIXSHOT_BUILD_DESKTOP)
  set(SIXSHOT_WITH_DESKTOP ON)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  # The world board's client: HTTP and TLS from libcurl on Linux (WinHTTP, part of
  # Windows, on Windows).
  if(NOT WIN32)
    find_package(CURL REQUIRED)
  endif()
endif()

# JSON: the world board's API, on both sides (Debian's package natively; on Windows the one
# tools/thirdparty/build-libs.sh windows builds from Debian's source).
if(SIXSHOT_WITH_DESKTOP OR SIXSHOT_BUILD_BOARD)
  find_package(nlohmann_json 3.11 REQUIRED)
endif()

# The world board's server: an HTTP server library, SQLite, PostgreSQL's client library, ICU
# (names), OpenSSL's libcrypto (digests, random keys' salts); JSON as above.
if(SIXSHOT_BUILD_BOARD)
  pkg_check_modules(BOARD_LIBS REQUIRED IMPORTED_TARGET cpp-httplib sqlite3 libpq icu-uc libcrypto)
endif()

if(SIXSHOT_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The private X server the integration tests drive (on Linux).
  if(SIXSHOT_WITH_DESKTOP AND NOT WIN32)
    pkg_check_modules(XLIBS REQUIRED IMPORTED_TARGET x11 xfixes)
  endif()
endif()

if(SIXSHOT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
