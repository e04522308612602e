// One playing instance of a sound, and the intrusive list the mixer keeps
// voices in. A voice is made and reused on the game thread, travels to the
// audio thread through a queue and comes back the same way when it ends, so
// the audio thread never allocates or frees one.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio/sound_data.h"

namespace sixshot::audio {

struct Voice {
  // Set by the game thread before the voice is queued.
  const SoundData* sound = nullptr;
  float rate = 1.0f;    // 1.0 plays the sound at its own sample rate
  float volume = 1.0f;  // 1.0 is unity gain
  float pan = 0.0f;     // -1 left, 0 centred (full on both sides), +1 right
  int32_t channel = 0;
  bool replaces = false;  // stops the voice playing on the same channel
  int64_t requested_ns = 0;

  // Owned by the mixer while the voice plays. The position counts source
  // frames in 32.32 fixed point, so that a step of exactly one frame stays exact.
  uint64_t position = 0;
  uint64_t step = 0;

  std::atomic<Voice*> queue_next{nullptr};
  Voice* prev = nullptr;
  Voice* next = nullptr;
};

// A doubly linked list through Voice::prev/next; it owns nothing.
class VoiceList {
 public:
  Voice* first() const { return first_; }
  Voice* last() const { return last_; }
  bool empty() const { return first_ == nullptr; }

  void PushBack(Voice* voice) {
    voice->prev = last_;
    voice->next = nullptr;
    (last_ != nullptr ? last_->next : first_) = voice;
    last_ = voice;
  }

  void Remove(Voice* voice) {
    (voice->prev != nullptr ? voice->prev->next : first_) = voice->next;
    (voice->next != nullptr ? voice->next->prev : last_) = voice->prev;
    voice->prev = voice->next = nullptr;
  }

  Voice* PopFront() {
    Voice* voice = first_;
    if (voice != nullptr) Remove(voice);
    return voice;
  }

 private:
  Voice* first_ = nullptr;
  Voice* last_ = nullptr;
};

}  // namespace sixshot::audio
