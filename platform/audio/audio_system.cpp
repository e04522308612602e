/*
 * Opens the audio system: the mixed sound operations over a freshly opened SDL output.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/mixed_audio_system.h"
#include "platform/audio/sdl_output.h"

namespace sixshot {

std::unique_ptr<AudioSystem> OpenAudioSystem() {
  return audio::MakeMixedAudioSystem(audio::SdlOutput::Open());
}

}  // namespace sixshot
