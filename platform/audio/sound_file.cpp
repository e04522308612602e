/*
 * Opens a sound file, picks a decoder from its first four bytes and sets the loop flag on the
 * result. WAV is read whole, after a size check, and parsed in memory; Ogg is rewound and its
 * FILE* handed to DecodeOgg. FilePtr closes the file on every other path.
 */
#include "platform/audio/sound_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/file_io.h"
#include "platform/audio/ogg_loader.h"
#include "platform/audio/wav_reader.h"
#include "platform/platform.h"

namespace sixshot::audio {
namespace {

constexpr size_t kMagicBytes = 4;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The size comes from seeking to the end, so the position left by the magic read does not matter;
// the seek back to 0 before the read covers those four bytes again.
DecodeResult ReadWavFile(std::FILE* file) {
  if (SeekFile(file, 0, SEEK_END) != 0) return DecodeResult::Refused(std::strerror(errno));
  const int64_t size = TellFile(file);
  if (size < 0) return DecodeResult::Refused(std::strerror(errno));
  if (size > kMaxFileBytes) return DecodeResult::Refused("file larger than 256 MiB");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (SeekFile(file, 0, SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    return DecodeResult::Refused("read error");
  }
  return ReadWav(bytes);
}

DecodeResult Decode(FilePtr file) {
  uint8_t magic[kMagicBytes] = {};
  const size_t got = std::fread(magic, 1, sizeof magic, file.get());
  // A short read with no error only means the file is under four bytes; that falls through to the
  // refusal.
  if (got < sizeof magic && std::ferror(file.get())) {
    return DecodeResult::Refused(std::strerror(errno));
  }
  if (got == sizeof magic && std::memcmp(magic, "RIFF", kMagicBytes) == 0) {
    return ReadWavFile(file.get());
  }
  if (got == sizeof magic && std::memcmp(magic, "OggS", kMagicBytes) == 0) {
    std::rewind(file.get());
    // Released because DecodeOgg closes the stream itself, so the FilePtr must not.
    return DecodeOgg(file.release());
  }
  return DecodeResult::Refused("neither a WAV nor an Ogg Vorbis file");
}

}  // namespace

DecodeResult ReadSoundFile(const std::string& path, int flags) {
  FilePtr file(OpenForReading(path.c_str()));
  if (!file) return DecodeResult::Refused(std::strerror(errno));
  DecodeResult result = Decode(std::move(file));
  result.sound.loops = (flags & kSoundLoops) != 0;
  return result;
}

}  // namespace sixshot::audio
