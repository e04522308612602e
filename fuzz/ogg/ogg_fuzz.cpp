// Any bytes as an Ogg Vorbis file through libvorbisfile: either refused with a
// reason or a sound of whole frames of one or two channels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/ogg_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sixshot::audio;
  const DecodeResult r = DecodeOggBytes(std::span<const uint8_t>(data, size));
  if (r.ok()) {
    const SoundData& s = r.sound;
    if (s.channels < 1 || s.channels > 2 || s.sample_rate <= 0) std::abort();
    if (s.samples.size() % static_cast<size_t>(s.channels) != 0) std::abort();
    if (s.frames() > kMaxDecodedFrames) std::abort();
  } else if (r.error.empty()) {
    std::abort();
  }
  return 0;
}
