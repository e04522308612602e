/*
 * Takes an exclusive flock without waiting; any failure of flock gives false.
 */
#include <sys/file.h>

#include "replay/file_lock.h"

namespace sixshot::replay {

bool TryLockFile(std::FILE* file) {
  return flock(fileno(file), LOCK_EX | LOCK_NB) == 0;
}

}  // namespace sixshot::replay
