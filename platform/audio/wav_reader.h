// Reads a RIFF WAVE file held in memory: integer PCM (format tag 1), 8-bit
// unsigned or 16-bit signed little-endian, mono or stereo, any sample rate.
#pragma once

#include <cstdint>
#include <span>

#include "platform/audio/sound_data.h"

namespace sixshot::audio {

// Chunks may come in any order; unknown chunks are skipped and odd-sized ones
// are padded. A data chunk that runs past the end of the file keeps the whole
// frames that are there. Anything else is refused with a reason.
DecodeResult ReadWav(std::span<const uint8_t> bytes);

}  // namespace sixshot::audio
