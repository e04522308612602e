# The Windows program's resources: the ship icon, packed at build time from the committed
# pictures, and the version information. No console window; the strip keeps the download small.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB SIXSHOT_ICON_PICTURES ${CMAKE_SOURCE_DIR}/data/icons/*.png)
list(APPEND SIXSHOT_ICON_PICTURES ${CMAKE_SOURCE_DIR}/data/icon.png)
set(SIXSHOT_ICON ${CMAKE_CURRENT_BINARY_DIR}/sixshot.ico)
add_custom_command(OUTPUT ${SIXSHOT_ICON}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/windows/make_icon.py
    ${SIXSHOT_ICON} ${SIXSHOT_ICON_PICTURES}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/make_icon.py ${SIXSHOT_ICON_PICTURES}
  VERBATIM)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/sixshot.rc.in
  ${CMAKE_CURRENT_BINARY_DIR}/sixshot.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/sixshot.rc
  PROPERTIES OBJECT_DEPENDS ${SIXSHOT_ICON})
target_sources(sixshot PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/sixshot.rc)
target_link_options(sixshot PRIVATE -mwindows -s)
