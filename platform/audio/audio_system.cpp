#include "platform/audio/audio_system.h"

#include <cstdio>

namespace sixshot {
namespace {

// Silent output: sounds get handles, channels are handed out, nothing is heard.
class SilentAudioSystem final : public AudioSystem {
 public:
  Sound LoadSoundFile(const std::string& path, int /*flags*/) override {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      std::fprintf(stderr, "warning: sound %s not loaded: cannot open the file\n", path.c_str());
      return Sound{};
    }
    std::fclose(file);
    return Sound{++last_sound_};
  }
  Channel AllocateChannel() override { return Channel{++last_channel_}; }
  Channel StartSound(Sound /*sound*/, Channel channel) override {
    return channel ? channel : Channel{++last_channel_};
  }
  void Close() override {}

 private:
  int32_t last_sound_ = 0;
  int32_t last_channel_ = 0;
};

}  // namespace

std::unique_ptr<AudioSystem> OpenAudioSystem() { return std::make_unique<SilentAudioSystem>(); }

}  // namespace sixshot
