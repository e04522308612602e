// Cutting pictures into frames: the cell numbering, too few cells, masking by
// key colour only where the picture has no alpha, the colour fill of
// transparent pixels and the bounds of what can be drawn.
#include "platform/image/frame_set.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/image/png_picture.h"
#include "tests/support/png_fixture.h"

namespace sixshot::testing {
namespace {

using Rgb = std::array<uint8_t, 3>;
using Rgba = std::array<uint8_t, 4>;
using image::CutFrames;
using image::CutRequest;
using image::FrameSet;
using image::MaskRule;

constexpr Rgb kMagenta = {255, 0, 255};
const MaskRule kMasked{true, 255, 0, 255};

image::Picture Decode(const PngFixture& fixture) {
  image::PictureResult result = image::DecodePng(EncodePng(fixture));
  EXPECT_TRUE(result.ok()) << result.error;
  return result.picture;
}

Rgba FramePixel(const FrameSet& frames, int k, int x, int y) {
  const uint8_t* p = frames.Frame(k) + (size_t(y) * frames.frame_width + x) * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

// A picture of solid cells, cell (column, row) coloured {column, row, 99},
// made in memory: the loader's reading of files is tested on its own.
image::Picture CellPicture(int width, int height, int cell_width, int cell_height) {
  image::Picture picture{width, height, false, {}};
  picture.rgba.reserve(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t pixel[] = {uint8_t(x / cell_width), uint8_t(y / cell_height), 99, 255};
      picture.rgba.insert(picture.rgba.end(), std::begin(pixel), std::end(pixel));
    }
  }
  return picture;
}

TEST(CutFrames, CellsAreTakenRowByRowFromTheFirstCell) {
  const struct {
    const char* name;
    int width, height, cell_width, cell_height, first, count;
    std::vector<std::array<int, 2>> cells;  // column and row of each frame
  } cases[] = {
      {"one row of three backdrops", 1920, 960, 640, 960, 0, 3, {{0, 0}, {1, 0}, {2, 0}}},
      {"one column of three backdrops", 640, 2880, 640, 960, 0, 3, {{0, 0}, {0, 1}, {0, 2}}},
      {"grid from cell 1", 6, 6, 3, 3, 1, 3, {{1, 0}, {0, 1}, {1, 1}}},
      {"leftover strips ignored", 8, 5, 3, 2, 0, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result =
        CutFrames(CellPicture(c.width, c.height, c.cell_width, c.cell_height),
                  CutRequest{c.cell_width, c.cell_height, c.first, c.count}, kMasked);
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.frames.frame_count, c.count);
    EXPECT_EQ(result.frames.frame_width, c.cell_width);
    EXPECT_EQ(result.frames.frame_height, c.cell_height);
    for (int k = 0; k < c.count; ++k) {
      const Rgba expected{uint8_t(c.cells[size_t(k)][0]), uint8_t(c.cells[size_t(k)][1]), 99, 255};
      // Whole frame the one colour: nothing of a neighbouring cell came along.
      for (int y = 0; y < c.cell_height; ++y) {
        for (int x = 0; x < c.cell_width; ++x) {
          ASSERT_EQ(FramePixel(result.frames, k, x, y), expected) << "frame " << k;
        }
      }
    }
  }
}

TEST(CutFrames, RefusesWhatItCannotCut) {
  const struct {
    const char* name;
    int width, height;
    CutRequest request;
    const char* reason;
  } cases[] = {
      {"two backdrops where three are needed", 640, 1920, {640, 960, 0, 3}, "too few cells"},
      {"a strip too narrow for a cell", 639, 2880, {640, 960, 0, 1}, "too few cells"},
      {"past the last cell", 8, 8, {4, 4, 2, 3}, "too few cells"},
      {"no cell size", 8, 8, {0, 4, 0, 1}, "cell size"},
      {"negative first cell", 8, 8, {4, 4, -1, 1}, "no cells"},
      {"no cells", 8, 8, {4, 4, 0, 0}, "no cells"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = CutFrames(CellPicture(c.width, c.height, 1, 1), c.request, kMasked);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_TRUE(result.frames.rgba.empty());
  }
}

// One pixel of the given kind and colour beside an opaque grey one.
struct MaskCase {
  const char* name;
  PngFixture picture;
  MaskRule mask;
  uint8_t expected_alpha;  // of the first pixel
};

PngFixture TwoPixels(PngColour colour, int depth, std::vector<uint16_t> samples) {
  return PngFixture{2, 1, colour, depth, false, std::move(samples), {}, {}};
}

TEST(CutFrames, MaskColourAppliesOnlyToPicturesWithoutAlpha) {
  const std::vector<std::array<uint8_t, 3>> palette = {kMagenta, {50, 50, 50}};
  PngFixture palette_plain = TwoPixels(PngColour::kPalette, 8, {0, 1});
  palette_plain.palette = palette;
  PngFixture palette_transparent = palette_plain;
  palette_transparent.palette_alpha = {255, 255};
  const MaskCase cases[] = {
      {"rgb key colour", TwoPixels(PngColour::kRgb, 8, {255, 0, 255, 50, 50, 50}), kMasked, 0},
      {"rgb one off the key", TwoPixels(PngColour::kRgb, 8, {254, 0, 255, 50, 50, 50}), kMasked,
       255},
      {"rgb not masked", TwoPixels(PngColour::kRgb, 8, {255, 0, 255, 50, 50, 50}),
       MaskRule{false, 255, 0, 255}, 255},
      {"rgb 16-bit key colour", TwoPixels(PngColour::kRgb, 16, {65535, 0, 65535, 9000, 9000, 9000}),
       kMasked, 0},
      {"palette without transparency", palette_plain, kMasked, 0},
      {"palette with transparency keeps its alpha", palette_transparent, kMasked, 255},
      {"rgba keeps its alpha",
       TwoPixels(PngColour::kRgbAlpha, 8, {255, 0, 255, 255, 50, 50, 50, 0}), kMasked, 255},
      {"grey key colour", TwoPixels(PngColour::kGrey, 8, {128, 50}), MaskRule{true, 128, 128, 128},
       0},
      {"grey beside the key colour", TwoPixels(PngColour::kGrey, 8, {127, 50}),
       MaskRule{true, 128, 128, 128}, 255},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = CutFrames(Decode(c.picture), CutRequest{2, 1, 0, 1}, c.mask);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FramePixel(result.frames, 0, 0, 0)[3], c.expected_alpha);
  }
}

TEST(CutFrames, TransparentPixelsTakeTheMeanOfTheirOpaqueNeighbours) {
  // Two 3x3 cells side by side; M is the key colour.
  //   cell 0: M   (9,0,0)   M      cell 1: (0,0,200) M M
  //           M   M        (0,30,0)        M         M M
  //           M  (0,0,60)   M              M         M M
  const Rgb m = kMagenta;
  const Rgb pixels[3][6] = {
      {m, {9, 0, 0}, m, {0, 0, 200}, m, m},
      {m, m, {0, 30, 0}, m, m, m},
      {m, {0, 0, 60}, m, m, m, m},
  };
  const image::Picture picture =
      Decode(RgbPicture(6, 3, [&](int x, int y) { return pixels[y][x]; }));
  const auto result = CutFrames(picture, CutRequest{3, 3, 0, 2}, kMasked);
  ASSERT_TRUE(result.ok()) << result.error;
  const FrameSet& f = result.frames;
  // Opaque pixels keep their colour.
  EXPECT_EQ(FramePixel(f, 0, 1, 0), (Rgba{9, 0, 0, 255}));
  // The centre sees three opaque neighbours: (9+0+0)/3, 30/3, 60/3.
  EXPECT_EQ(FramePixel(f, 0, 1, 1), (Rgba{3, 10, 20, 0}));
  // A corner sees two, rounded to nearest: (9+0)/2 = 4.5 -> 5, 30/2 = 15. In
  // the picture it also touches cell 1's blue, but a frame is filled from its
  // own pixels only.
  EXPECT_EQ(FramePixel(f, 0, 2, 0), (Rgba{5, 15, 0, 0}));
  EXPECT_EQ(FramePixel(f, 0, 2, 2), (Rgba{0, 15, 30, 0}));
  // In cell 1, pixels far from any opaque one turn black.
  EXPECT_EQ(FramePixel(f, 1, 1, 0), (Rgba{0, 0, 200, 0}));
  EXPECT_EQ(FramePixel(f, 1, 2, 2), (Rgba{0, 0, 0, 0}));
}

TEST(FindDrawnBounds, PixelsWithAlphaWidenedByTheMargin) {
  using Box = std::array<int, 4>;
  const struct {
    const char* name;
    std::vector<std::array<int, 2>> pixels;  // with alpha, in an 8x6 frame
    Box margin_1, margin_0;                  // left, top, right, bottom
  } cases[] = {
      {"one pixel inside", {{3, 2}}, {2, 1, 5, 4}, {3, 2, 4, 3}},
      {"spread pixels", {{2, 1}, {5, 3}}, {1, 0, 7, 5}, {2, 1, 6, 4}},
      {"at the corners, kept to the frame", {{0, 0}, {7, 5}}, {0, 0, 8, 6}, {0, 0, 8, 6}},
      {"on the left edge", {{0, 3}}, {0, 2, 2, 5}, {0, 3, 1, 4}},
      {"on the top edge", {{4, 0}}, {3, 0, 6, 2}, {4, 0, 5, 1}},
      {"on the right edge", {{7, 2}}, {6, 1, 8, 4}, {7, 2, 8, 3}},
      {"on the bottom edge", {{1, 5}}, {0, 4, 3, 6}, {1, 5, 2, 6}},
      {"nothing to draw", {}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> rgba(8 * 6 * 4, 0);
    for (const auto& p : c.pixels) rgba[size_t(p[1] * 8 + p[0]) * 4 + 3] = 1;
    for (int margin : {1, 0}) {
      const image::DrawnBounds b = image::FindDrawnBounds(rgba.data(), 8, 6, margin);
      EXPECT_EQ((Box{b.left, b.top, b.right, b.bottom}), margin == 1 ? c.margin_1 : c.margin_0);
      EXPECT_EQ(b.empty(), c.pixels.empty());
    }
  }
  // A frame with alpha all over is drawn whole, with either margin.
  const std::vector<uint8_t> full(8 * 6 * 4, 255);
  for (int margin : {1, 0}) {
    const image::DrawnBounds b = image::FindDrawnBounds(full.data(), 8, 6, margin);
    EXPECT_EQ((Box{b.left, b.top, b.right, b.bottom}), (Box{0, 0, 8, 6}));
  }
}

// A frame of the given size whose pixel (x, y) has alpha when has(x, y).
std::vector<uint8_t> AlphaFrame(int width, int height, const std::function<bool(int, int)>& has) {
  std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) rgba[(size_t(y) * width + x) * 4 + 3] = has(x, y) ? 255 : 0;
  }
  return rgba;
}

TEST(FindDrawnRects, LargeFramesLeaveTheirHolesOut) {
  using image::DrawnRect;
  const struct {
    const char* name;
    int width, height;
    std::function<bool(int, int)> has;
    std::vector<DrawnRect> expected;
  } cases[] = {
      {"side panels",
       200,
       100,
       [](int x, int) { return x < 20 || x >= 180; },
       {{0, 0, 21, 100, false}, {179, 0, 200, 100, false}}},
      {"solid throughout", 200, 100, [](int, int) { return true; }, {{0, 0, 200, 100, true}}},
      {"nothing", 200, 100, [](int, int) { return false; }, {}},
      {"a small frame is one rectangle",
       64,
       64,
       [](int x, int y) { return (x == 10 && y == 5) || (x == 50 && y == 60); },
       {{9, 4, 52, 62, false}}},
      {"a small solid frame", 8, 8, [](int, int) { return true; }, {{0, 0, 8, 8, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> rgba = AlphaFrame(c.width, c.height, c.has);
    EXPECT_EQ(image::FindDrawnRects(rgba.data(), c.width, c.height), c.expected);
  }
}

TEST(FindDrawnRects, CoverEverySampleThatCanBeDrawn) {
  // A ring and a diagonal stroke in a 300x200 frame.
  const auto has = [](int x, int y) {
    const int dx = x - 150, dy = y - 100;
    const int r2 = dx * dx + dy * dy;
    return (r2 >= 60 * 60 && r2 < 70 * 70) || (x - y == 20 && x < 120);
  };
  const std::vector<uint8_t> rgba = AlphaFrame(300, 200, has);
  const std::vector<image::DrawnRect> rects = image::FindDrawnRects(rgba.data(), 300, 200);
  const auto covered = [&](int x, int y) {
    for (const auto& r : rects) {
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
  };
  int area = 0;
  for (const auto& r : rects) area += (r.right - r.left) * (r.bottom - r.top);
  EXPECT_LT(area, 300 * 200 / 2) << "the holes are left out";
  // A texel with alpha takes part in the samples of the texels around it.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (!has(x, y)) continue;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, 199); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, 299); ++nx) {
          ASSERT_TRUE(covered(nx, ny)) << nx << "," << ny << " next to " << x << "," << y;
        }
      }
    }
  }
}

TEST(CutFrames, FramesWithEveryPixelAtLeastHalfCoveredAreSolid) {
  // Frame 0 all opaque, frame 1 with one pixel of alpha 128, frame 2 one of 127.
  image::Picture picture{6, 2, true, std::vector<uint8_t>(6 * 2 * 4, 255)};
  picture.rgba[(1 * 6 + 3) * 4 + 3] = 128;
  picture.rgba[(0 * 6 + 4) * 4 + 3] = 127;
  const auto result = CutFrames(picture, CutRequest{2, 2, 0, 3}, kMasked);
  ASSERT_TRUE(result.ok()) << result.error;
  const auto& rects = result.frames.rects;
  ASSERT_EQ(rects.size(), 3u);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(rects[size_t(k)].size(), 1u) << k;
  EXPECT_EQ(rects[0][0], (image::DrawnRect{0, 0, 2, 2, true}));
  EXPECT_TRUE(rects[1][0].solid);
  EXPECT_FALSE(rects[2][0].solid);
}

TEST(CutFrames, EachFrameHasItsOwnDrawnRects) {
  // A 4x4 sprite in the middle of the second of two 16x16 cells: the first
  // frame has nothing to draw, the second the sprite widened by a pixel all round,
  // whose margin is not solid.
  const image::Picture picture = Decode(RgbPicture(32, 16, [](int x, int y) {
    return x >= 22 && x < 26 && y >= 6 && y < 10 ? Rgb{1, 2, 3} : kMagenta;
  }));
  const auto result = CutFrames(picture, CutRequest{16, 16, 0, 2}, kMasked);
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.frames.rects.size(), 2u);
  EXPECT_TRUE(result.frames.rects[0].empty());
  EXPECT_EQ(result.frames.rects[1], (std::vector<image::DrawnRect>{{5, 5, 11, 11, false}}));
}

}  // namespace
}  // namespace sixshot::testing
