/*
 * Implements AudioSystem on the game thread. It decodes each file in full with ReadSoundFile,
 * keeps every sound for its own lifetime, numbers sounds and channels, and passes plays, levels
 * and holds to the output's VoiceFeed for the mixer. Sound handles are 1-based indexes into
 * sounds_, so 0 stays "no sound". After Close drops the output, sounds still load and channels are
 * still numbered, but nothing reaches a feed.
 */
#include "platform/audio/mixed_audio_system.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/audio/sound_file.h"

namespace sixshot::audio {
namespace {

// Steady-clock nanoseconds stamped on every play; the steady clock never goes back.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class MixedAudioSystem final : public AudioSystem {
 public:
  explicit MixedAudioSystem(std::unique_ptr<Output> output) : output_(std::move(output)) {}
  // Members are destroyed in reverse order, so sounds_ would go before output_. Closing first
  // removes the output, which was handed raw pointers into sounds_.
  ~MixedAudioSystem() override { Close(); }

  Sound LoadSoundFile(const std::string& path, int flags) override {
    DecodeResult result = ReadSoundFile(path, flags);
    if (!result.ok()) {
      std::fprintf(stderr, "warning: sound \"%s\" not loaded: %s\n", path.c_str(),
                   result.error.c_str());
      return Sound{};
    }
    // Held by unique_ptr so the SoundData address given to the feed stays fixed as the vector
    // grows.
    sounds_.push_back(std::make_unique<SoundData>(std::move(result.sound)));
    // The handle is the new size: the first sound loaded is 1.
    return Sound{static_cast<int32_t>(sounds_.size())};
  }

  Channel AllocateChannel() override { return NewChannel(); }

  // Starting no sound starts nothing: the game goes on without it.
  Channel StartSound(Sound sound, Channel channel) override {
    // A nonzero channel asks to replace what plays there; 0 gets a fresh channel that replaces
    // nothing.
    const bool replaces = static_cast<bool>(channel);
    if (!replaces) channel = NewChannel();
    // Handle 0 or an unknown handle plays nothing, yet a channel is still returned.
    if (output_ != nullptr && sound.handle > 0 &&
        static_cast<size_t>(sound.handle) <= sounds_.size()) {
      output_->feed().Play(sounds_[sound.handle - 1].get(), channel.handle, replaces, NowNs());
    }
    return channel;
  }

  void Close() override { output_.reset(); }

  void SetSoundLevels(float music, float effects) override {
    if (output_ != nullptr) output_->feed().SetLevels(music, effects);
  }
  void HoldMusic(bool held) override {
    if (output_ != nullptr) output_->feed().HoldMusic(held);
  }

 private:
  Channel NewChannel() {
    // Handles wrap long before they could run out (a billion plays); 0 is none.
    last_channel_ = last_channel_ == INT32_MAX ? 1 : last_channel_ + 1;
    return Channel{last_channel_};
  }

  std::unique_ptr<Output> output_;
  std::vector<std::unique_ptr<SoundData>> sounds_;
  // 0 until the first channel is handed out, so the first channel is 1.
  int32_t last_channel_ = 0;
};

}  // namespace

std::unique_ptr<AudioSystem> MakeMixedAudioSystem(std::unique_ptr<Output> output) {
  return std::make_unique<MixedAudioSystem>(std::move(output));
}

}  // namespace sixshot::audio
