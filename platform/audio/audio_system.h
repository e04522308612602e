// The audio layer the desktop and web platforms delegate their three sound
// operations to: loading WAV and Ogg Vorbis files in full, and starting voices
// that a mixer on the audio thread sums (mixed_audio_system.h, over an SDL
// output in sdl_output.h or the page's Web Audio).
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace sixshot {

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  // Reads and decodes the whole file. On failure returns no sound and prints one
  // warning line on standard error naming the file and the reason.
  virtual Sound LoadSoundFile(const std::string& path, int flags) = 0;
  virtual Channel AllocateChannel() = 0;
  // Returns at once; never waits for the audio thread.
  virtual Channel StartSound(Sound sound, Channel channel) = 0;
  // Stops the output; voices still playing are cut off. Safe to call twice.
  virtual void Close() = 0;
  // The music's level (every sound that loops) and the other sounds', 1 as
  // they were made and 0 silent, for every voice from now on, those playing
  // included. Returns at once.
  virtual void SetSoundLevels(float music, float effects) = 0;
  // Held, the music stops where it is, and goes on from there when let go.
  virtual void HoldMusic(bool held) = 0;
};

}  // namespace sixshot
