/*
 * The game thread hands voices to the audio thread through starts_ and reuses those that come back
 * through finished_. Render drains starts_ into arrived_, holds back the newest moment, starts the
 * rest, mixes, and queues finished voices.
 */
#include "platform/audio/voice_feed.h"

namespace sixshot::audio {

Voice* VoiceFeed::NewVoice() {
  // Returned voices join the spare list first, so a new Voice is made only when none has come
  // back.
  while (Voice* done = finished_.Pop()) {
    done->next = spare_;
    spare_ = done;
  }
  if (spare_ != nullptr) {
    Voice* voice = spare_;
    spare_ = voice->next;
    voice->next = nullptr;
    return voice;
  }
  voices_.push_back(std::make_unique<Voice>());
  return voices_.back().get();
}

void VoiceFeed::Play(const SoundData* sound, int32_t channel, bool replaces, int64_t now_ns) {
  Voice* voice = NewVoice();
  voice->sound = sound;
  voice->rate = 1.0f;
  voice->volume = 1.0f;
  voice->pan = 0.0f;
  voice->channel = channel;
  voice->replaces = replaces;
  voice->requested_ns = now_ns;
  starts_.Push(voice);
}

Voice* VoiceFeed::FirstOfOpenMoment(int64_t now_ns) const {
  Voice* last = arrived_.last();
  // Example: plays at 0, 1 and 2.5 ms, now 3 ms: the last is 0.5 ms old, so the moment is open;
  // gaps of 1.5 and 1 ms join all three, and 3 ms is under the 20 ms hold, so all wait.
  if (last == nullptr || now_ns - last->requested_ns >= kMomentNs) return nullptr;
  Voice* first = last;
  while (first->prev != nullptr && first->requested_ns - first->prev->requested_ns < kMomentNs) {
    first = first->prev;
  }
  return now_ns - first->requested_ns >= kLongestHoldNs ? nullptr : first;
}

void VoiceFeed::Render(int16_t* out, int frames, int64_t now_ns) {
  while (Voice* voice = starts_.Pop()) arrived_.PushBack(voice);
  // The newest moment may still be growing: its voices wait for the next
  // block rather than start on two different samples.
  Voice* open = FirstOfOpenMoment(now_ns);
  while (arrived_.first() != open) mixer_.Start(arrived_.PopFront());
  mixer_.SetLevels(music_level_.load(std::memory_order_relaxed),
                   effects_level_.load(std::memory_order_relaxed),
                   music_held_.load(std::memory_order_relaxed));
  mixer_.Mix(out, frames);
  while (Voice* voice = mixer_.TakeFinished()) finished_.Push(voice);
}

}  // namespace sixshot::audio
