// A lock that tells processes apart on one file: the program holds it on a
// recording while it writes, so that another copy of the program starting
// meanwhile does not take the recording for one a crash left unfinished. One
// form per system (file_lock_posix.cpp, file_lock_windows.cpp).
#pragma once

#include <cstdio>

namespace sixshot::replay {

// Takes the lock on the open file without waiting; it holds until the file is
// closed. False when another process holds it.
bool TryLockFile(std::FILE* file);

}  // namespace sixshot::replay
