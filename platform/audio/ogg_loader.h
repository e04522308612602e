// Decodes an Ogg Vorbis stream in full to signed 16-bit samples through
// libvorbisfile, reading the stream through callbacks over a FILE*.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "platform/audio/sound_data.h"

namespace sixshot::audio {

// Takes ownership of the stream and closes it. Mono or stereo; the length is
// that of the first logical bitstream. A stream that ends early keeps what was
// decoded; one with more than two channels is refused.
DecodeResult DecodeOgg(std::FILE* stream);

DecodeResult DecodeOggFile(const std::string& path);
DecodeResult DecodeOggBytes(std::span<const uint8_t> bytes);

}  // namespace sixshot::audio
