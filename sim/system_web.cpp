#include <malloc.h>

#include "sim/system.h"

namespace sixshot::sim {

void UseBinaryStdio() {}  // node's streams pass bytes as they are.

// Emscripten's allocator answers the older query only.
std::size_t HeapInUse() {
  return static_cast<std::size_t>(mallinfo().uordblks);
}

}  // namespace sixshot::sim
