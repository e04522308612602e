// Files of the program's own folders (the best runs, a recording being
// written): opened only when they are regular files, never through a symbolic
// link, never a FIFO or a device, and never waiting on one; created only anew,
// never over a file or a link already there. One form per system
// (own_file_posix.cpp, own_file_windows.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sixshot::replay {

struct OwnFile {
  enum Mode {
    kRead,       // an existing file, for reading
    kReadWrite,  // an existing file, for reading and writing
    kCreateNew,  // a new file, for reading and writing: none of that name may exist
  };
  enum Fault {
    kOpened,
    kExists,      // kCreateNew: something of that name is there already
    kNotRegular,  // a link, a folder, a FIFO, a device...
    kFailed,      // the system's reason in `why`
  };
  std::FILE* file = nullptr;  // kOpened: binary, positioned at the start
  Fault fault = kFailed;
  std::string why;  // for a fault: the reason, as a message may end with it
};

OwnFile OpenOwnFile(const std::string& path, OwnFile::Mode mode);

// Cuts an open file down to `size` bytes (never through its name).
bool TruncateOwnFile(std::FILE* file, uint64_t size);

// Whether `path` names a regular file itself (not through a link): the only
// files of its folders the program renames or removes.
bool IsOwnFile(const std::string& path);

}  // namespace sixshot::replay
