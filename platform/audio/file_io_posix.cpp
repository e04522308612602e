#include <sys/types.h>

#include "platform/audio/file_io.h"

namespace sixshot::audio {

// A folder opens here; reading it then fails with EISDIR.
std::FILE* OpenForReading(const char* path) {
  return std::fopen(path, "rb");
}

int SeekFile(std::FILE* file, int64_t offset, int whence) {
  return fseeko(file, static_cast<off_t>(offset), whence);
}

int64_t TellFile(std::FILE* file) {
  return static_cast<int64_t>(ftello(file));
}

std::FILE* OpenMemoryStream(std::span<const uint8_t> bytes) {
  // fmemopen wants a writable buffer even for reading.
  return fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
}

}  // namespace sixshot::audio
