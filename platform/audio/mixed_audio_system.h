// The sound operations over any output that mixes through a VoiceFeed: sounds
// decoded in full and kept for the whole run, channels handed out, voices fed
// to the output's mixer. No device here: the desktop brings an SDL device, the
// web page a Web Audio node.
#pragma once

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/audio/voice_feed.h"

namespace sixshot::audio {

// Where the mixed sound goes. Destroying it stops the mixing.
class Output {
 public:
  virtual ~Output() = default;
  // The game thread's side of the feed.
  virtual VoiceFeed& feed() = 0;
};

// With no output the sounds still load and channels are still handed out, and
// nothing is heard.
std::unique_ptr<AudioSystem> MakeMixedAudioSystem(std::unique_ptr<Output> output);

}  // namespace sixshot::audio
