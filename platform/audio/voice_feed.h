// Carries voices between the game thread and the audio thread: new voices go
// to the mixer through one lock-free queue, finished ones come back through
// another to be reused. The audio thread never allocates, frees or locks.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/spsc_queue.h"

namespace sixshot::audio {

class VoiceFeed {
 public:
  // Plays requested less than this apart belong to one moment (one game
  // frame plays its sounds back to back) and begin on the same output sample.
  static constexpr int64_t kMomentNs = 2'000'000;
  // A moment is never held back longer than this, however long it grows.
  static constexpr int64_t kLongestHoldNs = 20'000'000;

  explicit VoiceFeed(int output_rate) : mixer_(output_rate) {}
  VoiceFeed(const VoiceFeed&) = delete;
  VoiceFeed& operator=(const VoiceFeed&) = delete;

  // Game thread. Returns at once. `replaces` stops the voice on `channel`.
  void Play(const SoundData* sound, int32_t channel, bool replaces, int64_t now_ns);
  // Game thread: the mixer's levels and the music held (Mixer::SetLevels),
  // from the next block the audio thread renders.
  void SetLevels(float music, float effects) {
    music_level_.store(music, std::memory_order_relaxed);
    effects_level_.store(effects, std::memory_order_relaxed);
  }
  void HoldMusic(bool held) { music_held_.store(held, std::memory_order_relaxed); }
  // Voices made so far, playing or spare: they are only ever reused.
  size_t voices_made() const { return voices_.size(); }

  // Audio thread: starts the voices whose moment has closed, then mixes.
  void Render(int16_t* out, int frames, int64_t now_ns);

 private:
  using Queue = SpscQueue<Voice, &Voice::queue_next>;

  Voice* NewVoice();
  Voice* FirstOfOpenMoment(int64_t now_ns) const;

  // Game thread only.
  std::vector<std::unique_ptr<Voice>> voices_;
  Voice* spare_ = nullptr;  // linked through Voice::next

  Queue starts_;
  Queue finished_;
  std::atomic<float> music_level_{1.0f};
  std::atomic<float> effects_level_{1.0f};
  std::atomic<bool> music_held_{false};

  // Audio thread only.
  VoiceList arrived_;
  Mixer mixer_;
};

}  // namespace sixshot::audio
