// Sums any number of voices into interleaved stereo signed 16-bit output. A
// pure unit: no threads and no device. The audio thread drives it block by
// block; the tests drive it sample by sample.
#pragma once

#include <cstdint>

#include "platform/audio/voice.h"

namespace sixshot::audio {

class Mixer {
 public:
  explicit Mixer(int output_rate) : output_rate_(output_rate) {}
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int output_rate() const { return output_rate_; }
  int active_voices() const { return active_count_; }

  // The voice sounds from its first frame at the next output frame. A voice
  // that replaces first stops whatever plays on its channel.
  void Start(Voice* voice);

  // The level of the music (every sound that loops) and of the other sounds,
  // 1 as they were made and 0 silent, from the next Mix on. Music held stops
  // where it is, neither heard nor moving on, until let go.
  void SetLevels(float music, float effects, bool music_held) {
    music_level_ = music;
    effects_level_ = effects;
    music_held_ = music_held;
  }

  // Writes `frames` stereo frames: all voices added, the sum clipped once.
  void Mix(int16_t* out, int frames);

  // Voices that ended or were replaced, in that order; nullptr when none left.
  Voice* TakeFinished() { return finished_.PopFront(); }

 private:
  static constexpr int kChunkFrames = 512;

  // Adds the voice into the accumulator; false once it has ended.
  bool MixVoice(Voice& voice, float* sum, int frames);
  void Finish(Voice* voice);

  int output_rate_;
  float music_level_ = 1.0f;
  float effects_level_ = 1.0f;
  bool music_held_ = false;
  int active_count_ = 0;
  VoiceList active_;
  VoiceList finished_;
  float sum_[kChunkFrames * 2] = {};
};

}  // namespace sixshot::audio
