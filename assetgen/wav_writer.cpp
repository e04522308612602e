/*
 * Writes a 16-bit mono PCM WAV: the header fields and the samples are built little-endian into one
 * string, which is then written in a single call.
 */
#include "assetgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "assetgen/audio_constants.h"

namespace assetgen {

namespace {
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  // Appends the lowest `bytes` bytes, least significant first: 0x1234 with 2 bytes appends 0x34,
  // then 0x12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

void WriteMonoWav(const std::string& path, const std::vector<double>& samples) {
  constexpr int kBytesPerSample = 2;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string out = "RIFF";
  // The RIFF size counts what follows this field: 36 more header bytes plus the data.
  PutLe(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);  // fmt chunk size
  PutLe(out, 1, 2);   // integer PCM
  PutLe(out, 1, 2);   // mono
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * kBytesPerSample, 4);  // bytes per second
  PutLe(out, kBytesPerSample, 2);                // block align
  PutLe(out, 16, 2);                             // bits per sample
  out += "data";
  PutLe(out, data_bytes, 4);
  // The signed PCM value goes through uint16 so its two's-complement bits are kept.
  for (double s : samples) PutLe(out, static_cast<std::uint16_t>(ToPcm16(s)), 2);

  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // The stream state is checked after the write, so both a failed open and a failed write throw.
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
