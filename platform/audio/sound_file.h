// Loads a sound file in full, telling WAV from Ogg Vorbis by its first bytes.
#pragma once

#include <string>

#include "platform/audio/sound_data.h"

namespace sixshot::audio {

// Bit 0 of the flags makes the sound loop; the other bits are ignored.
DecodeResult ReadSoundFile(const std::string& path, int flags);

}  // namespace sixshot::audio
