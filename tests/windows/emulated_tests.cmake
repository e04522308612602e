# Tests of a cross build run under the build's CMAKE_CROSSCOMPILING_EMULATOR (Wine for Windows).

# A command that scripts can start like a native program: the emulator with the target's file.
function(sixshot_emulated_command out target)
  string(JOIN "' '" words ${CMAKE_CROSSCOMPILING_EMULATOR})
  set(path ${CMAKE_CURRENT_BINARY_DIR}/run-${target})
  file(GENERATE OUTPUT ${path}
    CONTENT "#!/bin/sh\nexec '${words}' '$<TARGET_FILE:${target}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${out} ${path} PARENT_SCOPE)
endfunction()

sixshot_emulated_command(SIXSHOT_SIM_COMMAND sixshot-sim)
