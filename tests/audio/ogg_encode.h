// Encodes samples to an Ogg Vorbis file in memory with libvorbisenc, so the
// tests make their own music instead of depending on the game's data.
#pragma once

#include <cstdint>
#include <vector>

namespace sixshot::audio::testing {

// Interleaved signed 16-bit samples of `channels` channels at `rate` Hz.
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate,
                               int serial = 1);

// A sine tone, the same on every channel.
std::vector<int16_t> Tone(int frames, int channels, int rate, double hz, double amplitude);

}  // namespace sixshot::audio::testing
