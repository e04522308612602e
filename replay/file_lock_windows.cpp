#include <io.h>
#include <windows.h>

#include "replay/file_lock.h"

namespace sixshot::replay {

// The lock covers one byte far past any recording's end, so that it stops no
// one reading the recording itself.
bool TryLockFile(std::FILE* file) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED far_away{};
  far_away.OffsetHigh = 0x7fffffff;
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &far_away) != 0;
}

}  // namespace sixshot::replay
