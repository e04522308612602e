# Writes DIST/sw.js from TEMPLATE: the service worker that keeps the page's
# FILES (names in DIST) with the SHA-256 of each, in a cache named after
# VERSION and a hash of every file and of the template, so that two builds
# never share a cache name.
#   cmake -DDIST=... -DTEMPLATE=... -DVERSION=... -DFILES=a,b,c -P write_service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(SIXSHOT_FILES "")
file(SHA256 ${TEMPLATE} everything)
foreach(name IN LISTS FILES)
  if(NOT EXISTS ${DIST}/${name})
    message(FATAL_ERROR "write_service_worker: ${DIST}/${name} is missing")
  endif()
  file(SHA256 ${DIST}/${name} hash)
  string(APPEND SIXSHOT_FILES "  [\"${name}\", \"${hash}\"],\n")
  string(APPEND everything " ${name} ${hash}")
endforeach()
string(SHA256 build "${everything}")
string(SUBSTRING ${build} 0 16 build)
set(SIXSHOT_BUILD "${VERSION}-${build}")
configure_file(${TEMPLATE} ${DIST}/sw.js @ONLY)
