#include "platform/audio/sdl_output.h"

#include <SDL.h>

#include <chrono>

#include "platform/audio/quiet_standard_error.h"

namespace sixshot::audio {
namespace {

constexpr int kPreferredRate = 48000;
constexpr int kOutputChannels = 2;
// 512 frames: 10.7 ms at 48 kHz, 11.6 ms at 44.1 kHz.
constexpr Uint16 kBufferFrames = 512;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::unique_ptr<SdlOutput> SdlOutput::Open() {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<SdlOutput> output(new SdlOutput);
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = kOutputChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlOutput::Fill;
  wanted.userdata = output.get();
  SDL_AudioSpec obtained{};
  // SDL converts format and channels for us; only the rate may differ.
  output->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (output->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  output->output_rate_ = obtained.freq;
  output->feed_ = std::make_unique<VoiceFeed>(obtained.freq);
  // The device was opened paused: the callback sees the feed only from here on.
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlOutput::~SdlOutput() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlOutput::Fill(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<SdlOutput*>(self);
  const int frames = bytes / static_cast<int>(kOutputChannels * sizeof(int16_t));
  output->feed_->Render(reinterpret_cast<int16_t*>(stream), frames, NowNs());
}

}  // namespace sixshot::audio

namespace sixshot {

std::unique_ptr<AudioSystem> OpenAudioSystem() {
  return audio::MakeMixedAudioSystem(audio::SdlOutput::Open());
}

}  // namespace sixshot
