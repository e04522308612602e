#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace sixshot::audio {
namespace {

constexpr int kFracBits = 32;
constexpr uint64_t kOneFrame = uint64_t{1} << kFracBits;
constexpr uint64_t kFracMask = kOneFrame - 1;
constexpr float kFracScale = 1.0f / static_cast<float>(kOneFrame);
constexpr float kSampleMin = -32768.0f;
constexpr float kSampleMax = 32767.0f;

struct Gains {
  float left;
  float right;
};

// Pan 0 leaves both sides at full volume: a mono sound is heard equally on
// both sides at its own amplitude, a stereo one keeps its sides.
Gains GainsOf(const Voice& voice, float level) {
  const float pan = std::clamp(voice.pan, -1.0f, 1.0f);
  const float volume = voice.volume * level;
  return {volume * std::min(1.0f, 1.0f - pan), volume * std::min(1.0f, 1.0f + pan)};
}

// Adds `count` output frames reading source frames i and i + 1, both inside
// the sound, then advances the position.
template <int kChannels>
void MixRun(const int16_t* data, Gains gains, uint64_t& position, uint64_t step, float* sum,
            int count) {
  uint64_t pos = position;
  if (step == kOneFrame && (pos & kFracMask) == 0) {
    // Same rate, on a frame: the samples themselves, with no interpolation.
    const int16_t* frame = data + (pos >> kFracBits) * kChannels;
    for (int k = 0; k < count; ++k, frame += kChannels, sum += 2) {
      sum[0] += frame[0] * gains.left;
      sum[1] += frame[kChannels - 1] * gains.right;
    }
    position = pos + uint64_t(count) * step;
    return;
  }
  for (int k = 0; k < count; ++k, pos += step, sum += 2) {
    const int16_t* a = data + (pos >> kFracBits) * kChannels;
    const int16_t* b = a + kChannels;
    const float t = static_cast<float>(pos & kFracMask) * kFracScale;
    const float left = a[0] + (b[0] - a[0]) * t;
    const float right = a[kChannels - 1] + (b[kChannels - 1] - a[kChannels - 1]) * t;
    sum[0] += left * gains.left;
    sum[1] += right * gains.right;
  }
  position = pos;
}

// One output frame inside the sound's last frame, which leads into the first
// frame when the sound loops and into itself when it does not.
void MixEdgeFrame(const SoundData& sound, Gains gains, uint64_t position, float* sum) {
  const int channels = sound.channels;
  const int16_t* a = sound.samples.data() + (position >> kFracBits) * channels;
  const int16_t* b = sound.loops ? sound.samples.data() : a;
  const float t = static_cast<float>(position & kFracMask) * kFracScale;
  sum[0] += (a[0] + (b[0] - a[0]) * t) * gains.left;
  sum[1] += (a[channels - 1] + (b[channels - 1] - a[channels - 1]) * t) * gains.right;
}

}  // namespace

void Mixer::Start(Voice* voice) {
  if (voice->replaces) {
    for (Voice* v = active_.first(); v != nullptr;) {
      Voice* next = v->next;
      if (v->channel == voice->channel) Finish(v);
      v = next;
    }
  }
  const double step = std::round(static_cast<double>(voice->rate) * voice->sound->sample_rate /
                                 output_rate_ * static_cast<double>(kOneFrame));
  voice->step = std::max<uint64_t>(1, static_cast<uint64_t>(step));
  voice->position = 0;
  active_.PushBack(voice);
  ++active_count_;
}

void Mixer::Finish(Voice* voice) {
  active_.Remove(voice);
  --active_count_;
  finished_.PushBack(voice);
}

bool Mixer::MixVoice(Voice& voice, float* sum, int frames) {
  const SoundData& sound = *voice.sound;
  const uint64_t length = static_cast<uint64_t>(sound.frames());
  const uint64_t end = length << kFracBits;
  const uint64_t last = (length - 1) << kFracBits;
  const Gains gains = GainsOf(voice, sound.loops ? music_level_ : effects_level_);
  int done = 0;
  while (done < frames) {
    if (voice.position >= end) {
      if (!sound.loops) return false;
      voice.position %= end;  // a looping voice wraps without a gap
    }
    if (voice.position < last) {
      const uint64_t to_edge = (last - voice.position + voice.step - 1) / voice.step;
      const int count = static_cast<int>(std::min<uint64_t>(to_edge, frames - done));
      if (sound.channels == 1) {
        MixRun<1>(sound.samples.data(), gains, voice.position, voice.step, sum + 2 * done, count);
      } else {
        MixRun<2>(sound.samples.data(), gains, voice.position, voice.step, sum + 2 * done, count);
      }
      done += count;
    } else {
      MixEdgeFrame(sound, gains, voice.position, sum + 2 * done);
      voice.position += voice.step;
      ++done;
    }
  }
  return voice.position < end || sound.loops;
}

void Mixer::Mix(int16_t* out, int frames) {
  while (frames > 0) {
    const int chunk = std::min(frames, kChunkFrames);
    std::fill_n(sum_, 2 * chunk, 0.0f);
    for (Voice* v = active_.first(); v != nullptr;) {
      Voice* next = v->next;
      const bool held = music_held_ && v->sound->loops;
      if (!held && !MixVoice(*v, sum_, chunk)) Finish(v);
      v = next;
    }
    // The sum is clipped once, at the limits of the output's sample range.
    for (int i = 0; i < 2 * chunk; ++i) {
      out[i] = static_cast<int16_t>(std::lrint(std::clamp(sum_[i], kSampleMin, kSampleMax)));
    }
    out += 2 * chunk;
    frames -= chunk;
  }
}

}  // namespace sixshot::audio
