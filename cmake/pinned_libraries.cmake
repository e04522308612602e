# The libraries tools/thirdparty/build-libs.sh cross-builds from Debian's source packages, at
# the versions tools/thirdparty/versions pins, each installed in its own prefix of the cache:
#   ${SIXSHOT_DEPS_CACHE:-/var/cache/sixshot-deps}/TARGET/NAME-VERSION/prefix
# sixshot_pinned_prefixes(TARGET OUT) sets OUT to the prefixes of the libraries pinned for
# TARGET (windows or web), in the list's order, and stops with the command that builds one that
# is missing. While build-libs.sh itself builds them (SIXSHOT_DEPS_BUILDING set), a missing
# prefix is no fault: the ones it builds later are not there yet.
set(SIXSHOT_PINNED_LIST ${CMAKE_CURRENT_LIST_DIR}/../tools/thirdparty/versions)

function(sixshot_pinned_prefixes target out)
  if(DEFINED ENV{SIXSHOT_DEPS_CACHE})
    set(cache $ENV{SIXSHOT_DEPS_CACHE})
  else()
    set(cache /var/cache/sixshot-deps)
  endif()
  set(prefixes "")
  file(STRINGS ${SIXSHOT_PINNED_LIST} pins REGEX "^[a-z]")
  foreach(pin IN LISTS pins)
    if(NOT pin MATCHES "[ \t]${target}([ \t]|$)")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${pin}")
    list(GET fields 0 name)
    list(GET fields 1 version)
    string(REPLACE ":" "_" version "${version}")
    set(prefix ${cache}/${target}/${name}-${version}/prefix)
    if(NOT DEFINED ENV{SIXSHOT_DEPS_BUILDING} AND NOT EXISTS ${prefix})
      message(FATAL_ERROR "${name} for ${target} is not built: run tools/thirdparty/build-libs.sh ${target}")
    endif()
    list(APPEND prefixes ${prefix})
  endforeach()
  set(${out} ${prefixes} PARENT_SCOPE)
endfunction()
