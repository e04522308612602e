# Warnings. Every target builds with -Wall -Wextra (set in the top-level file).
# The production targets (the game logic, the platform, the simulator, the
# program) also build with the warnings below, as errors. Tests, benchmarks,
# fuzz targets and tools are left out: the test and benchmark libraries'
# macros expand into their files and would trip these.
set(SIXSHOT_STRICT_WARNINGS -Wshadow -Wconversion -Werror)
# Clang's -Wconversion also warns of every signed-to-unsigned conversion (as
# in size_t(y) * width + x); gcc's leaves those to -Wsign-conversion. Both
# compilers check the same conversions here: those that can lose value.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND SIXSHOT_STRICT_WARNINGS -Wno-sign-conversion)
endif()

# Adds the strict warnings to every target defined in a folder and below it.
function(sixshot_strict_warnings folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(INTERFACE_LIBRARY|UTILITY)$")
      target_compile_options(${target} PRIVATE ${SIXSHOT_STRICT_WARNINGS})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    sixshot_strict_warnings(${subfolder})
  endforeach()
endfunction()
