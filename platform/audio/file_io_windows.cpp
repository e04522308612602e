#include <windows.h>

#include <cerrno>
#include <cwchar>

#include "platform/audio/file_io.h"

namespace sixshot::audio {

// Windows refuses to open a folder with EACCES: told apart, so the message is the same as on
// other systems.
std::FILE* OpenForReading(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr && errno == EACCES) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      errno = EISDIR;
    }
  }
  return file;
}

int SeekFile(std::FILE* file, int64_t offset, int whence) {
  return _fseeki64(file, offset, whence);
}

int64_t TellFile(std::FILE* file) {
  return _ftelli64(file);
}

// Windows has no memory streams: the bytes go to a temporary file that Windows keeps in memory
// where it can ('T') and deletes when the stream is closed ('D').
std::FILE* OpenMemoryStream(std::span<const uint8_t> bytes) {
  wchar_t folder[MAX_PATH + 1];
  wchar_t path[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"sxs", 0, path) == 0) {
    errno = ENOENT;
    return nullptr;
  }
  std::FILE* file = _wfopen(path, L"w+bTD");
  if (file == nullptr) {
    DeleteFileW(path);
    return nullptr;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    errno = EIO;
    return nullptr;
  }
  return file;
}

}  // namespace sixshot::audio
