# The optimization of the tests' own code (tests/CMakeLists.txt says why).
set(SIXSHOT_TEST_OPTIMIZATION -O1)

# sixshot_build_optimization(target...): these test targets compile at their build's level, as
# the game does, not at the tests' own: the maths tests, whose reference values take seconds to
# compute, and programs made of the game's own files.
function(sixshot_build_optimization)
  foreach(target IN LISTS ARGN)
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(REMOVE_ITEM options ${SIXSHOT_TEST_OPTIMIZATION})
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
  endforeach()
endfunction()

# sixshot_gtest_program(target [WHOLE] [DISCOVERY_TIMEOUT seconds] [PROPERTIES name value ...])
# Registers a GoogleTest program with CTest. Natively each case becomes a test of its own
# (CMake's gtest_discover_tests). In a cross build the program runs under the build's
# emulator, Wine or node, as one test: starting the emulator for each case, and once more to
# list them, would cost far more than the cases themselves. WHOLE: the cases share one costly
# set-up made once for them all (an X server with a window or a drawing context), so natively too
# they run in one process, as one test, rather than each making it again.
function(sixshot_gtest_program target)
  cmake_parse_arguments(arg "WHOLE" "DISCOVERY_TIMEOUT" "PROPERTIES" ${ARGN})
  if(NOT CMAKE_CROSSCOMPILING AND NOT arg_WHOLE)
    gtest_discover_tests(${target} ${ARGN})
    return()
  endif()
  if(EMSCRIPTEN)
    sixshot_node_program(${target})
  endif()
  add_test(NAME ${target} COMMAND ${target})
  if(arg_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()
