// Reading PNG pictures: every colour type and depth, interlaced or not, comes
// out as 8-bit RGBA, knowing whether it had alpha of its own; bad and
// oversized files are refused with a reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include "platform/image/png_picture.h"
#include "tests/support/png_fixture.h"

namespace sixshot::testing {
namespace {

using Rgba = std::array<uint8_t, 4>;
using image::DecodePng;
using image::Picture;

// Each row builds one fixture picture, encodes it and checks every decoded pixel against expected;
// expect_alpha is the has_alpha flag the decoder must report for that colour type.
struct DecodeCase {
  const char* name;
  PngColour colour;
  int bit_depth;
  bool interlaced;
  bool expect_alpha;
  // The samples of pixel (x, y), and the RGBA it must decode to.
  std::function<std::vector<uint16_t>(int x, int y)> samples;
  std::function<Rgba(int x, int y)> expected;
};

// Three entries, and every palette case takes its index modulo 3, so each index stays in range;
// the transparency test reuses the same colours.
const std::vector<std::array<uint8_t, 3>> kPalette = {{255, 0, 255}, {10, 200, 30}, {90, 60, 250}};

// Gives each channel a different but repeatable 0–255 pattern; for example Wave(3, 2, 1) = (75 +
// 14 + 60) % 256 = 149.
uint8_t Wave(int x, int y, int c) {
  return uint8_t((x * 25 + y * 7 + c * 60) % 256);
}

// Fifteen cases over grey at 1, 2, 4, 8 and 16 bits, grey-alpha and RGBA at 8 and 16, RGB at 8 and
// 16, and palette at 2, 4 and 8, some of them interlaced; only the grey-alpha and RGBA rows expect
// has_alpha.
const DecodeCase kDecodeCases[] = {
    {"rgb8", PngColour::kRgb, 8, false, false,
     [](int x, int y) {
       return std::vector<uint16_t>{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2)};
     },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2), 255};
     }},
    {"rgb8_interlaced", PngColour::kRgb, 8, true, false,
     [](int x, int y) {
       return std::vector<uint16_t>{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2)};
     },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2), 255};
     }},
    {"rgba8", PngColour::kRgbAlpha, 8, false, true,
     [](int x, int y) {
       // The alpha swaps x and y, so it is not just another offset of the colour pattern.
       return std::vector<uint16_t>{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2), Wave(y, x, 3)};
     },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2), Wave(y, x, 3)};
     }},
    {"grey1", PngColour::kGrey, 1, false, false,
     [](int x, int y) { return std::vector<uint16_t>{uint16_t((x + y) % 2)}; },
     [](int x, int y) {
       // A 1-bit sample of 1 must scale to full white, giving a checkerboard of 0 and 255.
       const uint8_t v = (x + y) % 2 ? 255 : 0;
       return Rgba{v, v, v, 255};
     }},
    {"grey4_interlaced", PngColour::kGrey, 4, true, false,
     [](int x, int y) { return std::vector<uint16_t>{uint16_t((x + 2 * y) % 16)}; },
     [](int x, int y) {
       // Multiplying by 17 spreads 0–15 over 0–255; at (3, 4) the sample is (3 + 8) % 16 = 11,
       // which decodes to 187.
       const uint8_t v = uint8_t((x + 2 * y) % 16 * 17);
       return Rgba{v, v, v, 255};
     }},
    {"grey8", PngColour::kGrey, 8, false, false,
     [](int x, int y) { return std::vector<uint16_t>{Wave(x, y, 0)}; },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 0), Wave(x, y, 0), 255};
     }},
    {"grey_alpha8", PngColour::kGreyAlpha, 8, false, true,
     [](int x, int y) {
       return std::vector<uint16_t>{Wave(x, y, 0), Wave(x, y, 1)};
     },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 0), Wave(x, y, 0), Wave(x, y, 1)};
     }},
    {"grey2", PngColour::kGrey, 2, false, false,
     [](int x, int y) { return std::vector<uint16_t>{uint16_t((x + y) % 4)}; },
     [](int x, int y) {
       // Multiplying by 85 spreads 0–3 over 0–255, so 3 decodes to 255.
       const uint8_t v = uint8_t((x + y) % 4 * 85);
       return Rgba{v, v, v, 255};
     }},
    {"palette2", PngColour::kPalette, 2, false, false,
     [](int x, int y) { return std::vector<uint16_t>{uint16_t((x * 2 + y) % 3)}; },
     [](int x, int y) {
       // At (1, 0) the index is 2, so the pixel must be {90, 60, 250} and opaque.
       const auto& c = kPalette[size_t((x * 2 + y) % 3)];
       return Rgba{c[0], c[1], c[2], 255};
     }},
    {"palette8_interlaced", PngColour::kPalette, 8, true, false,
     [](int x, int y) { return std::vector<uint16_t>{uint16_t((x * 2 + y) % 3)}; },
     [](int x, int y) {
       const auto& c = kPalette[size_t((x * 2 + y) % 3)];
       return Rgba{c[0], c[1], c[2], 255};
     }},
    {"palette4", PngColour::kPalette, 4, false, false,
     [](int x, int y) { return std::vector<uint16_t>{uint16_t((x + y) % 3)}; },
     [](int x, int y) {
       const auto& c = kPalette[size_t((x + y) % 3)];
       return Rgba{c[0], c[1], c[2], 255};
     }},
    {"rgb16", PngColour::kRgb, 16, false, false,
     [](int x, int y) {
       // Times 257 puts the 8-bit value in both bytes, for example 149 * 257 = 38293 = 0x9595,
       // which must decode back to 149.
       return std::vector<uint16_t>{uint16_t(Wave(x, y, 0) * 257), uint16_t(Wave(x, y, 1) * 257),
                                    uint16_t(Wave(x, y, 2) * 257)};
     },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2), 255};
     }},
    {"rgba16_interlaced", PngColour::kRgbAlpha, 16, true, true,
     [](int x, int y) {
       return std::vector<uint16_t>{uint16_t(Wave(x, y, 0) * 257), uint16_t(Wave(x, y, 1) * 257),
                                    uint16_t(Wave(x, y, 2) * 257), uint16_t(Wave(y, x, 3) * 257)};
     },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 1), Wave(x, y, 2), Wave(y, x, 3)};
     }},
    {"grey16", PngColour::kGrey, 16, false, false,
     [](int x, int y) { return std::vector<uint16_t>{uint16_t(Wave(x, y, 0) * 257)}; },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 0), Wave(x, y, 0), 255};
     }},
    // 16-bit samples round to the nearer 8-bit value, up or down.
    {"grey_alpha16_interlaced", PngColour::kGreyAlpha, 16, true, true,
     [](int x, int y) {
       // With Wave 149 the grey is 38293 + 100 = 38393, or 149.39 in 8-bit terms, and must round
       // down to 149; the alpha is 38193, or 148.61, and must round up to 149; the min and max
       // keep the samples inside 0–65535.
       const int grey = Wave(x, y, 0) * 257 + 100;
       const int alpha = std::max(Wave(x, y, 1) * 257 - 100, 0);
       return std::vector<uint16_t>{uint16_t(std::min(grey, 65535)), uint16_t(alpha)};
     },
     [](int x, int y) {
       return Rgba{Wave(x, y, 0), Wave(x, y, 0), Wave(x, y, 0), Wave(x, y, 1)};
     }},
};

// Odd sizes, so that every interlace pass and partial byte is exercised.
constexpr int kWidth = 11;
constexpr int kHeight = 9;

// Assumes row-major RGBA with 4 bytes per pixel and no row padding; for (2, 1) in a 3-wide picture
// the offset is (1 * 3 + 2) * 4 = 20.
Rgba PixelOf(const Picture& picture, int x, int y) {
  const uint8_t* p = picture.rgba.data() + (size_t(y) * picture.width + x) * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

TEST(PngDecode, EveryColourTypeAndDepthComesOutAsRgba) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    // The last three fields, samples, palette and the per-entry alpha list (see the transparency
    // test), start empty and are filled below.
    PngFixture f{kWidth, kHeight, c.colour, c.bit_depth, c.interlaced, {}, {}, {}};
    if (c.colour == PngColour::kPalette) f.palette = kPalette;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Samples go in row by row, x fastest, each pixel's channels in order, as the encoder
        // reads them.
        for (uint16_t s : c.samples(x, y)) f.samples.push_back(s);
      }
    }
    const image::PictureResult result = DecodePng(EncodePng(f));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.picture.width, kWidth);
    EXPECT_EQ(result.picture.height, kHeight);
    EXPECT_EQ(result.picture.has_alpha, c.expect_alpha);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // A failed ASSERT returns from the whole test, so the remaining cases are not run once one
        // pixel differs.
        ASSERT_EQ(PixelOf(result.picture, x, y), c.expected(x, y)) << "at " << x << "," << y;
      }
    }
  }
}

TEST(PngDecode, PaletteTransparencyCountsAsAlpha) {
  // Indices 0, 1 and 2 get alphas 255, 0 and 128, so one entry stays opaque, one becomes fully
  // clear and one half clear.
  PngFixture f{3, 1, PngColour::kPalette, 8, false, {0, 1, 2}, kPalette, {255, 0, 128}};
  const image::PictureResult result = DecodePng(EncodePng(f));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(result.picture.has_alpha);
  EXPECT_EQ(PixelOf(result.picture, 0, 0), (Rgba{255, 0, 255, 255}));
  // Only the alpha of the fully clear entry is checked.
  EXPECT_EQ(PixelOf(result.picture, 1, 0)[3], 0);
  EXPECT_EQ(PixelOf(result.picture, 2, 0), (Rgba{90, 60, 250, 128}));
}

// A PNG with a header and an empty data chunk: enough to be judged by its
// size, and undecodable past that.
std::vector<uint8_t> HeaderOnlyPng(uint32_t width, uint32_t height) {
  // The 8-byte PNG signature.
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Writes v big-endian, most significant byte first.
  const auto put32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
  };
  // Each chunk is length, type, data, then a CRC over type and data only, which is why start is
  // taken after the length.
  const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    put32(uint32_t(data.size()));
    const size_t start = bytes.size();
    for (const char* c = type; *c != 0; ++c) bytes.push_back(uint8_t(*c));
    for (uint8_t b : data) bytes.push_back(b);
    put32(uint32_t(crc32(0, bytes.data() + start, uInt(bytes.size() - start))));
  };
  std::vector<uint8_t> header;
  // Width then height, each 4 bytes big-endian.
  for (uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(uint8_t(v >> shift));
  }
  for (uint8_t b : {8, 6, 0, 0, 0}) header.push_back(b);  // 8-bit RGBA, not interlaced
  chunk("IHDR", header);
  // An empty data chunk and no end chunk, so any decode that gets past the size check must fail.
  chunk("IDAT", {});
  return bytes;
}

TEST(PngDecode, RefusesWithAReason) {
  // Signature plus the header chunk take 8 + 25 = 33 bytes, so the 40-byte prefix below cuts 7
  // bytes past the header.
  const std::vector<uint8_t> good = EncodePng(RgbPicture(4, 4, [](int, int) {
    return std::array<uint8_t, 3>{1, 2, 3};
  }));
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a PNG file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'}, "not a PNG file"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 40), "undecodable"},
      {"wider than 16384", HeaderOnlyPng(16385, 1), "too large"},
      {"taller than 16384", HeaderOnlyPng(1, 16385), "too large"},
      {"over 256 MiB decoded", HeaderOnlyPng(8193, 8192), "too large"},
      // At the limit the size passes, and only the missing data stops it.
      {"16384 wide", HeaderOnlyPng(16384, 1), "undecodable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const image::PictureResult result = DecodePng(c.bytes);
    EXPECT_FALSE(result.ok());
    // The reason is matched as a substring, so the decoder's message may carry more detail.
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    // A refused picture carries no pixels.
    EXPECT_TRUE(result.picture.rgba.empty());
  }
}

// Taken together the rows show limits of 16384 on each side and of 8192 * 8192 = 16384 * 4096 =
// 67108864 pixels, which is 256 MiB at 4 bytes per pixel.
TEST(PngDecode, SizeLimitsAreInclusive) {
  const struct {
    uint32_t width, height;
    bool refused;
  } cases[] = {
      {16384, 1, false},    {16385, 1, true},      {1, 16384, false},    {1, 16385, true},
      {8192, 8192, false},  {8193, 8192, true},    {16384, 4096, false}, {16384, 4097, true},
      {16384, 16384, true}, {0xffffffff, 1, true},
  };
  for (const auto& c : cases) {
    // SizeRefusal returns an empty string when the size is accepted and a reason otherwise.
    EXPECT_EQ(!image::SizeRefusal(c.width, c.height).empty(), c.refused)
        << c.width << "x" << c.height;
  }
}

TEST(PngDecode, FileErrorsNameTheCause) {
  const image::PictureResult missing = image::ReadPngFile("no/such/folder/gb.png");
  // The error names only the cause and the system message; the path is not part of it.
  EXPECT_EQ(missing.error, "cannot open (No such file or directory)");

  const std::string path = ::testing::TempDir() + "/sixshot_decode_test.png";
  WritePngFile(path, RgbPicture(3, 2, [](int x, int y) {
                 return std::array<uint8_t, 3>{uint8_t(x), uint8_t(y), 7};
               }));
  const image::PictureResult read = image::ReadPngFile(path);
  ASSERT_TRUE(read.ok()) << read.error;
  // An RGB file has no alpha of its own, so alpha comes out 255.
  EXPECT_EQ(PixelOf(read.picture, 2, 1), (Rgba{2, 1, 7, 255}));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace sixshot::testing
