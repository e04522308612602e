// PNG files written sample by sample with libpng's full writer, so a test can
// make every colour type, bit depth and interlacing the loader must read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sixshot::testing {

enum class PngColour { kGrey, kGreyAlpha, kRgb, kRgbAlpha, kPalette };

struct PngFixture {
  int width = 0;
  int height = 0;
  PngColour colour = PngColour::kRgb;
  int bit_depth = 8;
  bool interlaced = false;
  // Row by row, as many samples a pixel as the colour type has (one palette
  // index for kPalette), each in 0 .. 2^bit_depth - 1.
  std::vector<uint16_t> samples;
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> palette_alpha;  // a tRNS chunk when not empty
};

int SamplesPerPixel(PngColour colour);
std::vector<uint8_t> EncodePng(const PngFixture& fixture);
void WritePngFile(const std::string& path, const PngFixture& fixture);

// An 8-bit RGB picture whose pixel (x, y) is colour(x, y).
using ColourAt = std::function<std::array<uint8_t, 3>(int x, int y)>;
PngFixture RgbPicture(int width, int height, const ColourAt& colour);

}  // namespace sixshot::testing
