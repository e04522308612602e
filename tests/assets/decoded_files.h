// Reading the data files back for the tests, straight through libpng and libvorbisfile
// and a small WAV parser of the tests' own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace asset_test {

std::string DataPath(const std::string& name);

struct Picture {
  int width = 0, height = 0;
  int colour_type = -1;  // libpng's PNG_COLOR_TYPE_*
  int bit_depth = 0;
  bool has_transparency_chunk = false;
  std::vector<std::uint8_t> rgb;   // 8-bit RGB, row by row; empty if the format is not RGB8
  std::vector<std::uint8_t> rgba;  // 8-bit RGBA, row by row; empty if the format is not RGBA8

  struct Pixel {
    int r, g, b;
    bool IsMask() const { return r == 255 && g == 0 && b == 255; }
    double Luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
  };
  Pixel At(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// Fails the current test (and returns an empty picture) if the file cannot be read.
Picture ReadPng(const std::string& path);

struct Sound {
  int format_tag = 0;  // 1 for integer PCM; 0 for Ogg Vorbis
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

Sound ReadWav(const std::string& path);
Sound ReadOgg(const std::string& path);

}  // namespace asset_test
