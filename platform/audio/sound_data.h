// Decoded sample data as the mixer holds it, and the result of decoding a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sixshot::audio {

// Limits checked before anything is allocated, so that a header claiming
// gigabytes is refused instead of believed.
constexpr int64_t kMaxFileBytes = int64_t{256} << 20;
// About 25 minutes at 44.1 kHz: far more than the music needs.
constexpr int64_t kMaxDecodedFrames = int64_t{1} << 26;

// Interleaved signed 16-bit samples, one or two channels. Never changes after
// loading; the mixer reads it from the audio thread.
struct SoundData {
  std::vector<int16_t> samples;
  int channels = 0;
  int sample_rate = 0;
  bool loops = false;

  int64_t frames() const {
    return channels == 0 ? 0 : static_cast<int64_t>(samples.size()) / channels;
  }
};

// Either a sound or the reason it was refused, in words for a warning line.
struct DecodeResult {
  SoundData sound;
  std::string error;

  bool ok() const { return error.empty(); }
  static DecodeResult Refused(std::string reason) { return {SoundData{}, std::move(reason)}; }
};

}  // namespace sixshot::audio
