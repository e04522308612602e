# The Debian package (`make deb`, or `cpack` in a build folder): the installed
# layout under /usr with the manual page, the AppStream metadata, the icon
# theme's sizes, and the copyright and changelog Debian asks for.
# Included from the program's folder once its install rules are set.

set(SIXSHOT_PACKAGE_FILES ${CMAKE_CURRENT_LIST_DIR}/install)

# Debian wants the manual page and the changelog compressed, reproducibly.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(SIXSHOT_PACKAGE_BUILD ${CMAKE_BINARY_DIR}/package)
foreach(file sixshot.6 changelog)
  add_custom_command(
    OUTPUT ${SIXSHOT_PACKAGE_BUILD}/${file}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SIXSHOT_PACKAGE_BUILD}
    COMMAND ${GZIP_PROGRAM} -9n -c ${SIXSHOT_PACKAGE_FILES}/${file} > ${SIXSHOT_PACKAGE_BUILD}/${file}.gz
    DEPENDS ${SIXSHOT_PACKAGE_FILES}/${file}
    VERBATIM)
endforeach()
add_custom_target(sixshot_package_files ALL
  DEPENDS ${SIXSHOT_PACKAGE_BUILD}/sixshot.6.gz ${SIXSHOT_PACKAGE_BUILD}/changelog.gz)

install(FILES ${SIXSHOT_PACKAGE_BUILD}/sixshot.6.gz DESTINATION share/man/man6)
install(FILES ${SIXSHOT_PACKAGE_FILES}/org.example.sixshot.metainfo.xml DESTINATION share/metainfo)
install(FILES ${SIXSHOT_PACKAGE_FILES}/copyright ${SIXSHOT_PACKAGE_BUILD}/changelog.gz
  DESTINATION share/doc/sixshot)
foreach(size 32 48 64 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/sixshot-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME sixshot.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sixshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Sixshot developers <sixshot@example.org>")
# Each package's description begins with its summary line (no CPACK_PACKAGE_DESCRIPTION_SUMMARY:
# CPack would put the game's in front of the board's too).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "small vertically scrolling shoot-'em-up\n"
  "Steer your ship up the play field, fire volleys of six shots, wear down\n"
  "three kinds of enemy craft, dodge their aimed bursts, spirals and bullet\n"
  "rings, and collect the bonus pickups they drop. Every run is exact and\n"
  "deterministic: the game counts frames, not seconds. Play in a window or\n"
  "full screen, with the keyboard or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://sixshot.example.org/)
# Dependencies from the libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Two packages: the game (its install rules name no component) and, where it is built, the
# world board's server (board/CMakeLists.txt installs it as the component "board").
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME sixshot)
if(SIXSHOT_BUILD_BOARD)
  list(APPEND CPACK_COMPONENTS_ALL board)
  set(CPACK_DEBIAN_BOARD_PACKAGE_NAME sixshot-board)
  set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION net)
  string(CONCAT CPACK_DEBIAN_BOARD_DESCRIPTION
    "world board server for the Sixshot shoot-'em-up\n"
    "Stores the runs players send, replays every one headless to prove what it\n"
    "reached, and ranks only what it proved. JSON over HTTP, with SQLite on one\n"
    "machine or PostgreSQL for several servers and verifiers.")
endif()
include(CPack)
