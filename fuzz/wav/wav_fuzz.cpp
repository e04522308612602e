// Any bytes as a WAV file: either refused with a reason or a sound whose
// samples fill whole frames of one or two channels at a real rate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sixshot::audio;
  const DecodeResult r = ReadWav(std::span<const uint8_t>(data, size));
  if (r.ok()) {
    const SoundData& s = r.sound;
    if (s.channels < 1 || s.channels > 2 || s.sample_rate <= 0) std::abort();
    if (s.samples.size() % static_cast<size_t>(s.channels) != 0) std::abort();
    // Never more samples than the bytes could hold (8-bit samples are one byte each).
    if (s.samples.size() > size) std::abort();
  } else if (r.error.empty()) {
    std::abort();
  }
  return 0;
}
