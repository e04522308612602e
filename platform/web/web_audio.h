// The page's sound: the mixer fed by the game's voices, pulled by a Web Audio
// script processor node on the page's one thread, block by block, as signed
// 16-bit stereo turned into the node's floats. Browsers hold a page's sound
// until the player acts: Resume, called inside a key press, lets it play.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/mixed_audio_system.h"

namespace sixshot::web {

class WebAudioOutput final : public audio::Output {
 public:
  // Starts an audio context with the node, or returns nullptr when the page
  // has no Web Audio (the game then runs silent).
  static std::unique_ptr<WebAudioOutput> Open();
  ~WebAudioOutput() override;  // closes the context: nothing more is heard
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  audio::VoiceFeed& feed() override { return *feed_; }

  // Lets a held context play; call from a key press's event.
  static void Resume();
  // Samples (left and right each count) that were not silent, over every
  // output this page opened: how a test hears that the sound reached the page.
  static int64_t NonSilentSamples();

 private:
  WebAudioOutput() = default;

  std::unique_ptr<audio::VoiceFeed> feed_;
};

}  // namespace sixshot::web
