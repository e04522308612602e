/*
 * Opens the program's own files on Windows. It checks the name's attributes first, opens the name
 * itself with CreateFileA without following reparse points, checks the handle's type and
 * attributes again, and only then wraps the handle in a C descriptor and a FILE. The checks on the
 * handle concern the object actually opened, whatever the name pointed to at the first look.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "replay/own_file.h"

namespace sixshot::replay {
namespace {

// The system's reason as the C library words it where it has the same one.
std::string Reason(DWORD error) {
  // Errors with a C library counterpart are worded as strerror words them, so messages read the
  // same on each system. Others carry their number.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
      return std::strerror(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "in use by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    default:
      return "Windows error " + std::to_string(error);
  }
}

// Any reparse point counts as a link here, not only symbolic links.
bool IsLink(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

OwnFile OpenOwnFile(const std::string& path, OwnFile::Mode mode) {
  OwnFile opened;
  const DWORD before = GetFileAttributesA(path.c_str());
  // For kCreateNew this look is skipped: CREATE_NEW refuses any existing name, a link included,
  // with kExists. A missing name (INVALID_FILE_ATTRIBUTES) also passes on, so CreateFileA reports
  // why.
  if (before != INVALID_FILE_ATTRIBUTES && mode != OwnFile::kCreateNew &&
      (IsLink(before) || (before & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
    opened.fault = OwnFile::kNotRegular;
    opened.why = IsLink(before) ? "a symbolic link" : "a folder";
    return opened;
  }
  // Sharing read, write and delete lets other programs open, rename or remove the file while it is
  // held.
  const DWORD access = mode == OwnFile::kRead ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // A link itself is opened, never what it points to.
  const HANDLE handle =
      CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, mode == OwnFile::kCreateNew ? CREATE_NEW : OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Both codes count as "already there", so a taken name under CREATE_NEW always reads as
    // kExists.
    opened.fault = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? OwnFile::kExists
                                                                               : OwnFile::kFailed;
    opened.why = Reason(error);
    return opened;
  }
  BY_HANDLE_FILE_INFORMATION about{};
  // GetFileType rejects pipes and character devices, which are not FILE_TYPE_DISK. The attributes
  // are checked again on the handle, because the name may have changed between the first look and
  // the open.
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &about) ||
      IsLink(about.dwFileAttributes) || (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    opened.fault = OwnFile::kNotRegular;
    // If GetFileInformationByHandle failed, `about` is still zeroed, so the message is "not a
    // regular file".
    opened.why = IsLink(about.dwFileAttributes) ? "a symbolic link" : "not a regular file";
    return opened;
  }
  // On success the descriptor owns the handle, which is why later failures close the descriptor
  // rather than the handle.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                 (mode == OwnFile::kRead ? _O_RDONLY : _O_RDWR) | _O_BINARY);
  if (fd < 0) {
    // When _open_osfhandle fails, the handle has no owner yet and must be closed here.
    CloseHandle(handle);
    opened.why = std::strerror(errno);
    return opened;
  }
  opened.file = _fdopen(fd, mode == OwnFile::kRead ? "rb" : "r+b");
  if (opened.file == nullptr) {
    opened.why = std::strerror(errno);
    // Closing the descriptor also closes the handle it took over.
    _close(fd);
    return opened;
  }
  opened.fault = OwnFile::kOpened;
  return opened;
}

bool TruncateOwnFile(std::FILE* file, uint64_t size) {
  // The flush comes first so buffered bytes are not written past the new size.
  return std::fflush(file) == 0 && _chsize_s(_fileno(file), static_cast<__int64>(size)) == 0;
}

bool IsOwnFile(const std::string& path) {
  // GetFileAttributesA reports a link's own attributes, so a reparse point or a folder is
  // rejected.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !IsLink(attributes) &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace sixshot::replay
