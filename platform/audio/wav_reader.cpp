/*
 * Parses a RIFF WAVE image in memory into SoundData: it checks the 12-byte RIFF/WAVE header, walks
 * the chunks for the first fmt and data chunks, validates the format, then converts the data's
 * whole frames to signed 16-bit samples. Every read is bounded by the span's size, not by sizes
 * the file claims.
 */
#include "platform/audio/wav_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace sixshot::audio {
namespace {

constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFmtMinBytes = 16;
constexpr uint16_t kFormatIntegerPcm = 1;

uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool HasId(const uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sample_rate = 0;
  uint16_t bits = 0;
};

// Returns an empty string when the format can be played, else the reason in words.
std::string CheckFormat(const Format& format) {
  if (format.tag != kFormatIntegerPcm) {
    return "format tag " + std::to_string(format.tag) + " is not integer PCM";
  }
  if (format.channels != 1 && format.channels != 2) {
    return std::to_string(format.channels) + " channels (only mono and stereo are played)";
  }
  if (format.bits != 8 && format.bits != 16) {
    return std::to_string(format.bits) + " bits per sample (only 8 and 16 are played)";
  }
  if (format.sample_rate == 0) return "sample rate of 0";
  return {};
}

}  // namespace

DecodeResult ReadWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !HasId(bytes.data(), "RIFF") || !HasId(bytes.data() + 8, "WAVE")) {
    return DecodeResult::Refused("not a RIFF WAVE file");
  }

  // The RIFF size is not trusted (streaming writers leave it 0 or wrong): the
  // chunks are walked to the end of the bytes, each size checked against them.
  const uint8_t* fmt = nullptr;
  const uint8_t* data = nullptr;
  size_t data_bytes = 0;
  size_t at = 12;
  // at never passes bytes.size(): the loop breaks before stepping beyond the end, so this
  // subtraction cannot wrap.
  while (bytes.size() - at >= kChunkHeaderBytes) {
    const uint8_t* header = bytes.data() + at;
    const size_t size = ReadU32(header + 4);
    const size_t body = at + kChunkHeaderBytes;
    const size_t available = bytes.size() - body;
    // Only the first fmt and first data chunk count; later duplicates are skipped like unknown
    // chunks.
    if (HasId(header, "fmt ") && fmt == nullptr) {
      if (size < kFmtMinBytes) return DecodeResult::Refused("fmt chunk shorter than 16 bytes");
      if (size > available) return DecodeResult::Refused("fmt chunk runs past the end of the file");
      fmt = bytes.data() + body;
    } else if (HasId(header, "data") && data == nullptr) {
      data = bytes.data() + body;
      // A truncated data chunk keeps only the bytes present; they are cut to whole frames below.
      data_bytes = std::min(size, available);
    }
    // A chunk that runs past the end is the last thing in the file.
    if (size >= available) break;
    // Odd sizes are followed by one pad byte: a 3-byte chunk at 12 puts the next header at 12 + 8
    // + 3 + 1 = 24.
    at = body + size + (size & 1);
  }

  if (fmt == nullptr) return DecodeResult::Refused("no fmt chunk");
  // Fields at offsets 0, 2, 4 and 14 of the fmt body: tag, channels, rate and bits per sample.
  const Format format{ReadU16(fmt), ReadU16(fmt + 2), ReadU32(fmt + 4), ReadU16(fmt + 14)};
  if (std::string reason = CheckFormat(format); !reason.empty()) {
    return DecodeResult::Refused(std::move(reason));
  }
  if (data == nullptr) return DecodeResult::Refused("no data chunk");

  const size_t sample_bytes = format.bits / 8;
  // Example: 10 data bytes of 16-bit stereo give 10 / 4 = 2 frames; the last 2 bytes are dropped.
  const size_t frames = data_bytes / (sample_bytes * format.channels);
  if (frames == 0) return DecodeResult::Refused("no sample frames");
  if (static_cast<int64_t>(frames) > kMaxDecodedFrames) {
    return DecodeResult::Refused("more sample frames than a sound may hold");
  }

  DecodeResult result;
  SoundData& sound = result.sound;
  sound.channels = format.channels;
  // Rates above INT32_MAX are clamped to fit the int field.
  sound.sample_rate = static_cast<int>(std::min<uint32_t>(format.sample_rate, INT32_MAX));
  sound.samples.resize(frames * format.channels);
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    // 8-bit samples are unsigned around 128; 16-bit ones signed.
    sound.samples[i] = sample_bytes == 1 ? static_cast<int16_t>((data[i] - 128) * 256)
                                         : static_cast<int16_t>(ReadU16(data + 2 * i));
  }
  return result;
}

}  // namespace sixshot::audio
