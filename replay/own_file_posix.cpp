/*
 * Opens the program's own files on POSIX. It refuses links, FIFOs, devices and folders by letting
 * `open` reject what it can, then checking the opened descriptor itself, so the check and the use
 * concern the same file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "replay/own_file.h"

namespace sixshot::replay {

OwnFile OpenOwnFile(const std::string& path, OwnFile::Mode mode) {
  OwnFile opened;
  // O_NOFOLLOW makes a symbolic link in the last component fail with ELOOP. O_NONBLOCK keeps
  // `open` from waiting on a FIFO with no peer. O_CLOEXEC keeps the descriptor out of child
  // processes.
  int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  if (mode == OwnFile::kRead) flags |= O_RDONLY;
  if (mode == OwnFile::kReadWrite) flags |= O_RDWR;
  // O_EXCL with O_CREAT fails with EEXIST if anything of that name exists, including a dangling
  // link.
  if (mode == OwnFile::kCreateNew) flags |= O_RDWR | O_CREAT | O_EXCL;
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    const int error = errno;
    opened.fault = error == EEXIST                    ? OwnFile::kExists
                   : error == ELOOP || error == ENXIO ? OwnFile::kNotRegular
                                                      : OwnFile::kFailed;
    opened.why = error == ELOOP ? "a symbolic link" : std::strerror(error);
    return opened;
  }
  struct stat about {};
  // If fstat fails, `about` stays zeroed, so the message falls through to "not a regular file".
  if (fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
    opened.fault = OwnFile::kNotRegular;
    opened.why = S_ISDIR(about.st_mode)    ? "a folder"
                 : S_ISFIFO(about.st_mode) ? "a FIFO"
                                           : "not a regular file";
    close(fd);
    return opened;
  }
  // A regular file never blocks; reads and writes wait for the disk as usual.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the FILE owns the descriptor, and closing the FILE closes it.
  opened.file = fdopen(fd, mode == OwnFile::kRead ? "rb" : "r+b");
  if (opened.file == nullptr) {
    opened.why = std::strerror(errno);
    close(fd);
    return opened;
  }
  opened.fault = OwnFile::kOpened;
  return opened;
}

bool TruncateOwnFile(std::FILE* file, uint64_t size) {
  // Buffered bytes are flushed first so they cannot land past the new end. ftruncate leaves the
  // file position where it was.
  return std::fflush(file) == 0 && ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
}

bool IsOwnFile(const std::string& path) {
  struct stat about {};
  // lstat reports a link as a link rather than as its target.
  return lstat(path.c_str(), &about) == 0 && S_ISREG(about.st_mode);
}

}  // namespace sixshot::replay
