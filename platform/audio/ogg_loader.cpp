#include "platform/audio/ogg_loader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/audio/file_io.h"

namespace sixshot::audio {
namespace {

constexpr int kBytesPerSample = 2;
constexpr int kLittleEndian = 0;
constexpr int kSigned = 1;
constexpr int kReadBufferBytes = 16384;
// The decoded length comes from the last page's granule position, which a
// damaged file can set to anything: reserve no more than this up front and let
// real data grow the buffer.
constexpr int64_t kMaxReservedFrames = int64_t{1} << 22;

// The stream the callbacks read. Whoever closes it first clears the pointer:
// libvorbisfile on ov_clear, or the destructor when opening failed.
struct Source {
  std::FILE* file = nullptr;
  ~Source() {
    if (file != nullptr) std::fclose(file);
  }
};

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  return std::fread(buffer, size, count, static_cast<Source*>(source)->file);
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  return SeekFile(static_cast<Source*>(source)->file, offset, whence);
}

int CloseCallback(void* source) {
  Source* s = static_cast<Source*>(source);
  const int result = std::fclose(s->file);
  s->file = nullptr;
  return result;
}

long TellCallback(void* source) {
  return static_cast<long>(TellFile(static_cast<Source*>(source)->file));
}

const char* OpenError(int code) {
  switch (code) {
    case OV_EREAD:
      return "read error";
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis stream";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "damaged Vorbis header";
    default:
      return "cannot open the Vorbis stream";
  }
}

DecodeResult DecodeOpened(OggVorbis_File& vf) {
  const vorbis_info* info = ov_info(&vf, 0);
  if (info == nullptr) return DecodeResult::Refused("no Vorbis stream information");
  if (info->channels != 1 && info->channels != 2) {
    return DecodeResult::Refused(std::to_string(info->channels) +
                                 " channels (only mono and stereo are played)");
  }
  if (info->rate <= 0 || info->rate > INT32_MAX) return DecodeResult::Refused("bad sample rate");

  // Opening a chained stream whose first link fits in one page can leave the
  // decoder at the start of the second link.
  if (ov_seekable(&vf) && ov_pcm_tell(&vf) != 0 && ov_pcm_seek(&vf, 0) != 0) {
    return DecodeResult::Refused("cannot seek to the start of the stream");
  }
  // Unknown on a stream that cannot seek: decode to its end, up to the cap.
  const ogg_int64_t stated = ov_pcm_total(&vf, 0);
  const int64_t wanted =
      stated >= 0 ? std::min<int64_t>(stated, kMaxDecodedFrames) : kMaxDecodedFrames;
  DecodeResult result;
  SoundData& sound = result.sound;
  sound.channels = info->channels;
  sound.sample_rate = static_cast<int>(info->rate);
  sound.samples.reserve(static_cast<size_t>(std::min(wanted, kMaxReservedFrames)) * sound.channels);

  const int64_t wanted_samples = wanted * sound.channels;
  char buffer[kReadBufferBytes];
  while (static_cast<int64_t>(sound.samples.size()) < wanted_samples) {
    int link = 0;
    const long got =
        ov_read(&vf, buffer, sizeof buffer, kLittleEndian, kBytesPerSample, kSigned, &link);
    if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    if (got <= 0 || link != 0) break;
    const int64_t room = wanted_samples - static_cast<int64_t>(sound.samples.size());
    const int64_t count = std::min<int64_t>(got / kBytesPerSample, room);
    for (int64_t i = 0; i < count; ++i) {
      const auto* p = reinterpret_cast<const uint8_t*>(buffer) + kBytesPerSample * i;
      sound.samples.push_back(static_cast<int16_t>(p[0] | (p[1] << 8)));
    }
  }
  // A stream that stops between the two sides of a frame keeps whole frames.
  sound.samples.resize(sound.samples.size() - sound.samples.size() % sound.channels);
  if (sound.samples.empty()) return DecodeResult::Refused("no sample frames decoded");
  sound.samples.shrink_to_fit();
  return result;
}

}  // namespace

DecodeResult DecodeOgg(std::FILE* stream) {
  Source source{stream};
  if (source.file == nullptr) return DecodeResult::Refused("no stream");
  const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
  OggVorbis_File vf;
  if (const int code = ov_open_callbacks(&source, &vf, nullptr, 0, callbacks); code < 0) {
    return DecodeResult::Refused(OpenError(code));
  }
  DecodeResult result = DecodeOpened(vf);
  ov_clear(&vf);
  return result;
}

DecodeResult DecodeOggFile(const std::string& path) {
  std::FILE* file = OpenForReading(path.c_str());
  if (file == nullptr) return DecodeResult::Refused(std::strerror(errno));
  return DecodeOgg(file);
}

DecodeResult DecodeOggBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return DecodeResult::Refused("not an Ogg Vorbis stream");
  std::FILE* file = OpenMemoryStream(bytes);
  if (file == nullptr) return DecodeResult::Refused(std::strerror(errno));
  return DecodeOgg(file);
}

}  // namespace sixshot::audio
