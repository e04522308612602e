// The SDL audio device: about 10 ms of stereo signed 16-bit output at 48 or
// 44.1 kHz, filled by a VoiceFeed on SDL's audio thread.
#pragma once

#include <memory>

#include "platform/audio/mixed_audio_system.h"
#include "platform/audio/voice_feed.h"

namespace sixshot::audio {

class SdlOutput final : public Output {
 public:
  // Opens the default device and starts it, or returns nullptr (printing
  // nothing) when no device opens.
  static std::unique_ptr<SdlOutput> Open();
  ~SdlOutput() override;  // stops the device; the audio thread is done when it returns
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;

  // Game thread side of the feed.
  VoiceFeed& feed() override { return *feed_; }
  int output_rate() const { return output_rate_; }

 private:
  SdlOutput() = default;
  static void Fill(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  int output_rate_ = 0;
  std::unique_ptr<VoiceFeed> feed_;
};

}  // namespace sixshot::audio

namespace sixshot {

// The desktop's audio: the default SDL audio device (SDL's audio subsystem is
// initialised here) under the mixer, or a silent output when none opens. Never
// fails and prints nothing for a missing device.
std::unique_ptr<AudioSystem> OpenAudioSystem();

}  // namespace sixshot
