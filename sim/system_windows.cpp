#include <fcntl.h>
#include <io.h>
#include <malloc.h>

#include <cstdio>
#include <initializer_list>

#include "sim/system.h"

namespace sixshot::sim {

void UseBinaryStdio() {
  for (std::FILE* stream : {stdin, stdout, stderr}) {
    if (stream != stdin) std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
  }
}

// The C runtime's heap has no running total: walk it and add up the blocks in use.
std::size_t HeapInUse() {
  std::size_t used = 0;
  _HEAPINFO entry{};
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) used += entry._size;
  }
  return used;
}

}  // namespace sixshot::sim
