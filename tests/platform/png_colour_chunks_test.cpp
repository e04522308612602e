// A picture's pixels exactly as stored: a gamma, chromaticities, an sRGB
// chunk or a colour profile of the file's own converts nothing, so
// (254, 0, 255) is drawn and only (255, 0, 255) is masked; and a grey or RGB
// tRNS chunk names the stored colour that is transparent.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/image/frame_set.h"
#include "platform/image/png_picture.h"
#include "tests/support/png_fixture.h"

namespace sixshot::testing {
namespace {

using Rgba = std::array<uint8_t, 4>;
using image::DecodePng;
using image::Picture;

constexpr int kWidth = 11;
constexpr int kHeight = 9;

Rgba PixelOf(const Picture& picture, int x, int y) {
  const uint8_t* p = picture.rgba.data() + (size_t(y) * picture.width + x) * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

void Put32(uint32_t v, uint8_t* at) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (24 - 8 * i));
}

std::vector<uint8_t> Be32(uint32_t v) {
  std::vector<uint8_t> bytes(4);
  Put32(v, bytes.data());
  return bytes;
}

// A whole chunk: length, type, data and checksum.
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes(data.size() + 12);
  Put32(uint32_t(data.size()), &bytes[0]);
  std::copy(type, type + 4, &bytes[4]);
  std::copy(data.begin(), data.end(), bytes.begin() + 8);
  Put32(uint32_t(crc32(0, &bytes[4], uInt(data.size() + 4))), &bytes[data.size() + 8]);
  return bytes;
}

// The file's chunks with more put straight after its header, where colour
// chunks and a grey or RGB tRNS may stand.
using Chunks = std::vector<std::vector<uint8_t>>;

std::vector<uint8_t> WithChunks(std::vector<uint8_t> png, const Chunks& chunks) {
  constexpr size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
  for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) {
    png.insert(png.begin() + kAfterHeader, chunk->begin(), chunk->end());
  }
  return png;
}

std::vector<uint8_t> Gama(uint32_t gamma_times_100000) {
  return Chunk("gAMA", Be32(gamma_times_100000));
}

// Wide-gamut primaries, far from sRGB's.
std::vector<uint8_t> Chrm() {
  std::vector<uint8_t> data;
  for (uint32_t v : {31270, 32900, 73470, 26530, 11520, 82650, 15660, 1770}) {
    for (uint8_t b : Be32(v)) data.push_back(b);
  }
  return Chunk("cHRM", data);
}

// A minimal colour profile that libpng accepts: a header and no tags.
std::vector<uint8_t> Iccp(bool grey) {
  std::vector<uint8_t> profile(132, 0);
  const auto put = [&](size_t at, const char* four) { std::copy(four, four + 4, &profile[at]); };
  const auto put32 = [&](size_t at, uint32_t v) { Put32(v, &profile[at]); };
  put32(0, uint32_t(profile.size()));
  put32(8, 0x02100000);  // version 2.1
  put(12, "mntr");
  put(16, grey ? "GRAY" : "RGB ");
  put(20, "XYZ ");
  put(36, "acsp");
  put32(68, 0x0000f6d6);  // the D50 white point
  put32(72, 0x00010000);
  put32(76, 0x0000d32d);
  // Stored rather than squeezed: libpng 1.6.39 drops a profile whose
  // compressed form is this short as "too short".
  uLongf size = compressBound(uLong(profile.size()));
  std::vector<uint8_t> packed(size);
  compress2(packed.data(), &size, profile.data(), uLong(profile.size()), Z_NO_COMPRESSION);
  packed.resize(size);
  std::vector<uint8_t> data = {'w', 'i', 'd', 'e', 0, 0};  // name, then compression method 0
  data.insert(data.end(), packed.begin(), packed.end());
  return Chunk("iCCP", data);
}

// Colours a gamma conversion moves: onto the mask colour and off it.
const std::vector<std::array<uint8_t, 3>> kStoredColours = {
    {254, 0, 255},  {128, 64, 32}, {255, 0, 255},  {1, 2, 3},
    {200, 100, 50}, {0, 0, 0},     {255, 255, 255}};

struct Shape {
  const char* name;
  PngColour colour;
  int bit_depth;
  bool interlaced;
};

// Pixel i of the picture has stored colour i % 7 (grey: its red), alpha a
// little different at each.
PngFixture StoredPicture(const Shape& shape) {
  PngFixture f{kWidth, kHeight, shape.colour, shape.bit_depth, shape.interlaced, {}, {}, {}};
  const int scale = shape.bit_depth == 16 ? 257 : 1;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const auto& c = kStoredColours[size_t(i) % kStoredColours.size()];
    const uint16_t alpha = uint16_t((i * 37) % 256 * scale);
    switch (shape.colour) {
      case PngColour::kPalette:
        f.samples.push_back(uint16_t(size_t(i) % kStoredColours.size()));
        break;
      case PngColour::kGrey:
      case PngColour::kGreyAlpha:
        f.samples.push_back(uint16_t(c[0] * scale));
        if (shape.colour == PngColour::kGreyAlpha) f.samples.push_back(alpha);
        break;
      case PngColour::kRgb:
      case PngColour::kRgbAlpha:
        for (uint8_t v : c) f.samples.push_back(uint16_t(v * scale));
        if (shape.colour == PngColour::kRgbAlpha) f.samples.push_back(alpha);
        break;
    }
  }
  if (shape.colour == PngColour::kPalette) f.palette = kStoredColours;
  return f;
}

Rgba StoredPixel(const Shape& shape, int i) {
  const auto& c = kStoredColours[size_t(i) % kStoredColours.size()];
  const bool grey = shape.colour == PngColour::kGrey || shape.colour == PngColour::kGreyAlpha;
  const bool alpha = shape.colour == PngColour::kGreyAlpha || shape.colour == PngColour::kRgbAlpha;
  const uint8_t a = alpha ? uint8_t((i * 37) % 256) : 255;
  return grey ? Rgba{c[0], c[0], c[0], a} : Rgba{c[0], c[1], c[2], a};
}

// A gamma or colour profile of the file's own changes nothing: the game sees
// the stored values, so a picture means the same in any editor that wrote it.
TEST(PngDecode, ColourChunksLeaveTheStoredValues) {
  const struct {
    const char* name;
    std::function<Chunks(bool grey)> chunks;
  } kChunkSets[] = {
      {"gAMA 1.0", [](bool) { return Chunks{Gama(100000)}; }},
      {"gAMA 1/1.8", [](bool) { return Chunks{Gama(55556)}; }},
      {"sRGB",
       [](bool) {
         return Chunks{Gama(45455), Chunk("sRGB", {0})};
       }},
      {"iCCP", [](bool grey) { return Chunks{Iccp(grey)}; }},
      {"iCCP and gAMA 1.0",
       [](bool grey) {
         return Chunks{Gama(100000), Iccp(grey)};
       }},
      {"cHRM and gAMA 1.0",
       [](bool) {
         return Chunks{Gama(100000), Chrm()};
       }},
  };
  const Shape kShapes[] = {
      {"rgb8", PngColour::kRgb, 8, false},
      {"rgb8_interlaced", PngColour::kRgb, 8, true},
      {"palette8", PngColour::kPalette, 8, false},
      {"rgba8", PngColour::kRgbAlpha, 8, false},
      {"rgb16", PngColour::kRgb, 16, false},
      {"rgba16_interlaced", PngColour::kRgbAlpha, 16, true},
      {"grey8", PngColour::kGrey, 8, false},
      {"grey_alpha16", PngColour::kGreyAlpha, 16, false},
  };
  for (const auto& set : kChunkSets) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(set.name) + ", " + shape.name);
      const bool grey = shape.colour == PngColour::kGrey || shape.colour == PngColour::kGreyAlpha;
      const image::PictureResult result =
          DecodePng(WithChunks(EncodePng(StoredPicture(shape)), set.chunks(grey)));
      ASSERT_TRUE(result.ok()) << result.error;
      for (int i = 0; i < kWidth * kHeight; ++i) {
        ASSERT_EQ(PixelOf(result.picture, i % kWidth, i / kWidth), StoredPixel(shape, i))
            << "pixel " << i;
      }
      if (result.picture.has_alpha || grey) continue;
      // Masked, (254, 0, 255) is drawn and only (255, 0, 255) is not.
      const image::FrameSetResult cut =
          image::CutFrames(result.picture, {kWidth, kHeight, 0, 1}, image::MaskRule{});
      ASSERT_TRUE(cut.ok()) << cut.error;
      for (int i = 0; i < kWidth * kHeight; ++i) {
        const Rgba stored = StoredPixel(shape, i);
        const bool key = stored == Rgba{255, 0, 255, 255};
        ASSERT_EQ(cut.frames.rgba[size_t(i) * 4 + 3], key ? 0 : 255) << "pixel " << i;
        if (!key) {
          ASSERT_EQ(
              PixelOf(Picture{kWidth, kHeight, true, cut.frames.rgba}, i % kWidth, i / kWidth),
              stored);
        }
      }
    }
  }
}

// A grey or RGB tRNS chunk names one stored colour as transparent; at 16 bits
// it is matched before the samples are scaled down.
TEST(PngDecode, TransparentColourCountsAsAlpha) {
  const struct {
    const char* name;
    PngFixture fixture;
    std::vector<uint8_t> trns;
    Rgba expected[3];
  } cases[] = {
      {"grey8",
       {3, 1, PngColour::kGrey, 8, false, {7, 8, 9}, {}, {}},
       {0, 8},
       {{7, 7, 7, 255}, {8, 8, 8, 0}, {9, 9, 9, 255}}},
      {"grey2",
       {3, 1, PngColour::kGrey, 2, false, {0, 1, 3}, {}, {}},
       {0, 1},
       {{0, 0, 0, 255}, {85, 85, 85, 0}, {255, 255, 255, 255}}},
      {"rgb8",
       {3, 1, PngColour::kRgb, 8, true, {254, 0, 255, 255, 0, 255, 1, 2, 3}, {}, {}},
       {0, 255, 0, 0, 0, 255},
       {{254, 0, 255, 255}, {255, 0, 255, 0}, {1, 2, 3, 255}}},
      // 0x1234 and 0x1235 both scale to 18: only the stored match is clear.
      {"rgb16",
       {2, 1, PngColour::kRgb, 16, false, {0x1234, 0, 0, 0x1235, 0, 0}, {}, {}},
       {0x12, 0x35, 0, 0, 0, 0},
       {{18, 0, 0, 255}, {18, 0, 0, 0}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const image::PictureResult result =
        DecodePng(WithChunks(EncodePng(c.fixture), {Chunk("tRNS", c.trns)}));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.picture.has_alpha);
    for (int x = 0; x < c.fixture.width; ++x) {
      EXPECT_EQ(PixelOf(result.picture, x, 0), c.expected[x]) << "at " << x;
    }
  }
}

}  // namespace
}  // namespace sixshot::testing
