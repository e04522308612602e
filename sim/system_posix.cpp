#include "sim/system.h"

#ifdef SIXSHOT_SANITIZED
// Part of every sanitizer runtime (gcc's and clang's); not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace sixshot::sim {

void UseBinaryStdio() {}  // POSIX streams never translate line ends.

std::size_t HeapInUse() {
#ifdef SIXSHOT_SANITIZED
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace sixshot::sim
