// The drawing layer on a real OpenGL context (Mesa under a private Xvfb):
// masked drawing, tint, scale, filtering without bleeding, the font, trimmed
// quads and batching, read back from the canvas.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/desktop/desktop_platform.h"
#include "platform/image/frame_set.h"
#include "platform/render/font_glyphs.h"
#include "tests/support/x_session.h"

// Under LeakSanitizer: blocks the desktop bus library keeps until the process
// ends are its own.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace sixshot::testing {
namespace {

using desktop::DesktopPlatform;
using Rgb = std::array<uint8_t, 3>;
using Rgba = std::array<uint8_t, 4>;
using PixelAt = std::function<Rgba(int frame, int x, int y)>;

// SetUp paints the whole canvas this colour before each test, so any pixel still this colour was
// not drawn.
constexpr Rgb kGround = {20, 40, 60};
// The canvas size is also the row stride used when reading the canvas back, at 4 bytes a pixel.
constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

class DrawingTest : public ::testing::Test {
 protected:
  // On any failure the reason goes to setup_error_ and platform_ stays null, so every test then
  // fails in SetUp with that reason. With paced set to false, presents here are not held to the
  // frame schedule.
  static void SetUpTestSuite() {
    if (!XvfbAvailable()) return;
    server_ = new XvfbServer;
    std::string error;
    if (!server_->Start(800, 600, error)) {
      setup_error_ = error;
      return;
    }
    setenv("DISPLAY", server_->display_name().c_str(), 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      setup_error_ = SDL_GetError();
      return;
    }
    desktop::DesktopOptions unpaced;
    unpaced.paced = false;
    platform_ = new DesktopPlatform(nullptr, unpaced);
    platform_->OpenDisplay(kCanvasWidth, kCanvasHeight, false);
  }

  // SDL is not shut down, as the program does not shut it down either: that
  // would unload the OpenGL driver with blocks it still holds.
  static void TearDownTestSuite() {
    // The platform goes before the server whose display it uses.
    delete platform_;
    platform_ = nullptr;
    delete server_;
    server_ = nullptr;
  }

  // SetUp resets colour and scale and repaints the ground. Tests that compare passes call it
  // directly, so each pass starts from the same canvas.
  void SetUp() override {
    if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
    ASSERT_NE(platform_, nullptr) << setup_error_;
    DesktopPlatform& p = *platform_;
    p.SetDrawColour(255, 255, 255);
    p.SetDrawScale(1.0f, 1.0f);
    // Static, so the ground image is made once through the platform, on the first SetUp after the
    // platform exists.
    static const Image ground =
        MakeImage(kCanvasWidth, kCanvasHeight, 1, false, false, [](int, int, int) {
          return Rgba{kGround[0], kGround[1], kGround[2], 255};
        });
    p.DrawImageFrame(ground, 0.0f, 0.0f, 0);
  }

  // An image of count frames; has_alpha false makes magenta the key colour.
  static Image MakeImage(int width, int height, int count, bool filtered, bool has_alpha,
                         const PixelAt& pixel) {
    // The frames lie side by side in one picture, count cells wide. For width 4, picture column 5
    // is frame 1, column 1.
    const image::Picture picture = PictureOf(width * count, height, has_alpha, [&](int x, int y) {
      return pixel(x / width, x % width, y);
    });
    // EXPECT rather than ASSERT, as gtest's ASSERT cannot be used in a function that returns a
    // value.
    const auto cut = image::CutFrames(picture, {width, height, 0, count}, image::MaskRule{});
    EXPECT_TRUE(cut.ok()) << cut.error;
    std::string error;
    // `filtered` is passed to the platform for the whole image, and every frame of the set goes
    // into it.
    const Image made = platform_->CreateImage(cut.frames, filtered, error);
    EXPECT_TRUE(made) << error;
    return made;
  }

  static image::Picture PictureOf(int width, int height, bool has_alpha,
                                  const std::function<Rgba(int x, int y)>& pixel) {
    // Row-major, 4 bytes per pixel: channel i of (x, y) is at (y * width + x) * 4 + i.
    image::Picture picture{width, height, has_alpha, {}};
    picture.rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Rgba c = pixel(x, y);
        for (size_t i = 0; i < 4; ++i) picture.rgba[(size_t(y) * width + x) * 4 + i] = c[i];
      }
    }
    return picture;
  }

  Rgb CanvasAt(const std::vector<uint8_t>& canvas, int x, int y) {
    // Row 0 is the top of the canvas. The scale test shows this, where drawing at (-1, -1) puts
    // image pixel (1, 1) at canvas (0, 0). Only RGB is compared.
    const uint8_t* p = canvas.data() + (size_t(y) * kCanvasWidth + x) * 4;
    return Rgb{p[0], p[1], p[2]};
  }

  static inline XvfbServer* server_ = nullptr;
  static inline DesktopPlatform* platform_ = nullptr;
  static inline std::string setup_error_;
};

TEST_F(DrawingTest, HalfCoveredPixelsReplaceAndLessLeaves) {
  // Alpha 128 replaces the pixel with the source colour unblended; 127 and 0 leave the ground.
  const Rgba row[] = {{200, 100, 50, 255}, {1, 2, 3, 0}, {10, 20, 30, 128}, {10, 20, 30, 127}};
  const Image image = MakeImage(4, 1, 1, false, true, [&](int, int x, int) { return row[x]; });
  platform_->DrawImageFrame(image, 10.0f, 10.0f, 0);
  const auto canvas = platform_->ReadCanvas();
  EXPECT_EQ(CanvasAt(canvas, 10, 10), (Rgb{200, 100, 50}));
  EXPECT_EQ(CanvasAt(canvas, 11, 10), kGround);
  EXPECT_EQ(CanvasAt(canvas, 12, 10), (Rgb{10, 20, 30})) << "no blending at partial alpha";
  EXPECT_EQ(CanvasAt(canvas, 13, 10), kGround);
}

TEST_F(DrawingTest, KeyColourIsNotDrawnButItsNeighbourIs) {
  // Only the exact key colour is masked: one step off in red, and the pixel is drawn.
  const Rgba row[] = {{255, 0, 255, 255}, {254, 0, 255, 255}};
  const Image image = MakeImage(2, 1, 1, false, false, [&](int, int x, int) { return row[x]; });
  platform_->DrawImageFrame(image, 30.0f, 30.0f, 0);
  const auto canvas = platform_->ReadCanvas();
  EXPECT_EQ(CanvasAt(canvas, 30, 30), kGround);
  EXPECT_EQ(CanvasAt(canvas, 31, 30), (Rgb{254, 0, 255}));
}

TEST_F(DrawingTest, DrawColourMultipliesEachChannelAndIsClamped) {
  const Image image = MakeImage(1, 1, 1, false, true, [](int, int, int) {
    return Rgba{200, 100, 50, 255};
  });
  // Each channel becomes source times tint over 255, clamped to 0..255. Green 100 × 51 / 255 gives
  // 20, and blue 50 × 51 / 255 gives 10. Tint 300 acts as 255, and -5 as 0.
  const struct {
    int red, green, blue;
    Rgb expected;
  } cases[] = {
      {255, 255, 255, {200, 100, 50}},
      {0, 0, 0, {0, 0, 0}},
      {255, 51, 0, {200, 20, 0}},
      {300, -5, 51, {200, 0, 10}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    platform_->SetDrawColour(cases[i].red, cases[i].green, cases[i].blue);
    // One pixel apart, so all cases fit on one canvas read.
    platform_->DrawImageFrame(image, 50.0f + float(i), 50.0f, 0);
  }
  const auto canvas = platform_->ReadCanvas();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(CanvasAt(canvas, 50 + int(i), 50), cases[i].expected) << "case " << i;
  }
}

TEST_F(DrawingTest, ScaleStretchesFromTheTopLeftAndTheEdgesClip) {
  const Image image = MakeImage(2, 2, 1, false, true, [](int, int x, int y) {
    return Rgba{uint8_t(100 + x), uint8_t(100 + y), 0, 255};
  });
  // At scale 3 by 2 from (20, 30), the 2x2 image covers x 20..25 and y 30..33. Canvas x 23 takes
  // image column (23 - 20) / 3 = 1, giving red 101.
  platform_->SetDrawScale(3.0f, 2.0f);
  platform_->DrawImageFrame(image, 20.0f, 30.0f, 0);
  platform_->SetDrawScale(1.0f, 1.0f);
  // Partly off the canvas: only image pixel (1, 1) lands at (0, 0), and only pixel (0, 0) lands at
  // (639, 479).
  platform_->DrawImageFrame(image, -1.0f, -1.0f, 0);
  platform_->DrawImageFrame(image, 639.0f, 479.0f, 0);
  const auto canvas = platform_->ReadCanvas();
  // The loop also checks a two-pixel ring of ground round the stretched image.
  for (int y = 28; y < 36; ++y) {
    for (int x = 18; x < 28; ++x) {
      const bool inside = x >= 20 && x < 26 && y >= 30 && y < 34;
      const Rgb expected =
          inside ? Rgb{uint8_t(100 + (x - 20) / 3), uint8_t(100 + (y - 30) / 2), 0} : kGround;
      EXPECT_EQ(CanvasAt(canvas, x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(CanvasAt(canvas, 0, 0), (Rgb{101, 101, 0}));
  EXPECT_EQ(CanvasAt(canvas, 639, 479), (Rgb{100, 100, 0}));
}

TEST_F(DrawingTest, FilteredImagesBlendAtFractionalPositions) {
  const Image image = MakeImage(4, 1, 1, true, true, [](int, int x, int) {
    const uint8_t v = x < 2 ? 0 : 200;
    return Rgba{v, v, v, 255};
  });
  platform_->DrawImageFrame(image, 100.0f, 60.0f, 0);
  // At 110.5 the image spans 110.5 to 114.5. Pixel 112's centre falls midway between image columns
  // of 0 and 200, so about 100. Pixel 110's centre lies on the left edge and is drawn; pixel 114's
  // lies on the right edge and is not.
  platform_->DrawImageFrame(image, 110.5f, 60.0f, 0);
  const auto canvas = platform_->ReadCanvas();
  const Rgb black{0, 0, 0}, grey{200, 200, 200};
  EXPECT_EQ(CanvasAt(canvas, 101, 60), black);
  EXPECT_EQ(CanvasAt(canvas, 102, 60), grey);
  // Half a pixel to the right, the pixel over the edge takes half of each side.
  EXPECT_EQ(CanvasAt(canvas, 110, 60), black);
  EXPECT_EQ(CanvasAt(canvas, 111, 60), black);
  EXPECT_NEAR(CanvasAt(canvas, 112, 60)[0], 100, 1);
  EXPECT_EQ(CanvasAt(canvas, 113, 60), grey);
  EXPECT_EQ(CanvasAt(canvas, 114, 60), kGround);
}

// Every pixel of the rectangle is either untouched or exactly the colour.
void ExpectOnly(const std::vector<uint8_t>& canvas, int left, int top, int right, int bottom,
                Rgb colour, int& drawn) {
  // An ASSERT here returns from this helper only, leaving `drawn` counted so far; the calling test
  // goes on.
  drawn = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint8_t* p = canvas.data() + (size_t(y) * kCanvasWidth + x) * 4;
      const Rgb got{p[0], p[1], p[2]};
      ASSERT_TRUE(got == colour || got == kGround) << x << "," << y;
      drawn += got == colour;
    }
  }
}

TEST_F(DrawingTest, FilteringBringsInNeitherNeighbouringCellsNorTheKeyColour) {
  // Two opaque 4x4 cells, red then blue, and a white square keyed in magenta.
  const Image cells = MakeImage(4, 4, 2, true, false, [](int frame, int, int) {
    return frame == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
  });
  const Image keyed = MakeImage(8, 8, 1, true, false, [](int, int x, int y) {
    const bool square = x >= 2 && x < 6 && y >= 2 && y < 6;
    return square ? Rgba{255, 255, 255, 255} : Rgba{255, 0, 255, 255};
  });
  // At scale 4 and fractional positions, the red cell covers 200.5 to 216.5 across. Filtering must
  // bring in neither the blue cell beside it nor the magenta round the white square. The 16x16 red
  // and white areas are 256 pixels each, above the counts expected.
  platform_->SetDrawScale(4.0f, 4.0f);
  platform_->DrawImageFrame(cells, 200.5f, 200.25f, 0);
  platform_->DrawImageFrame(keyed, 300.5f, 200.75f, 0);
  platform_->SetDrawScale(1.0f, 1.0f);
  const auto canvas = platform_->ReadCanvas();
  int drawn = 0;
  ExpectOnly(canvas, 196, 196, 224, 224, Rgb{255, 0, 0}, drawn);
  EXPECT_GT(drawn, 200);
  ExpectOnly(canvas, 296, 196, 340, 240, Rgb{255, 255, 255}, drawn);
  EXPECT_GT(drawn, 150);
}

TEST_F(DrawingTest, TextUsesTheFontCellByCellSkippingCodesWithoutGlyphs) {
  platform_->SetDrawScale(1.0f, 3.0f);
  // Codes 1 and 128 have no glyph and take no room, so Z starts one 8-pixel cell after A, at 408.
  platform_->DrawTextAt("A\x01\x80Z", 400.0f, 100.0f);
  platform_->SetDrawScale(2.0f, 1.0f);
  platform_->DrawTextAt("7", 400.0f, 200.0f);
  platform_->SetDrawScale(1.0f, 1.0f);
  const auto canvas = platform_->ReadCanvas();
  const Rgb white{255, 255, 255};
  const struct {
    char code;
    int x, y, scale_x, scale_y;
  } glyphs[] = {{'A', 400, 100, 1, 3}, {'Z', 408, 100, 1, 3}, {'7', 400, 200, 2, 1}};
  for (const auto& g : glyphs) {
    // Each glyph cell is 8 by 16 times the scale. A canvas pixel takes the glyph bit at its
    // position divided by the scale.
    for (int y = 0; y < 16 * g.scale_y; ++y) {
      for (int x = 0; x < 8 * g.scale_x; ++x) {
        const bool set = render::GlyphPixel(g.code, x / g.scale_x, y / g.scale_y);
        ASSERT_EQ(CanvasAt(canvas, g.x + x, g.y + y), set ? white : kGround)
            << g.code << " at " << x << "," << y;
      }
    }
  }
  // Nothing beyond the two letters: the codes without glyphs took no room.
  for (int x = 416; x < 440; ++x) EXPECT_EQ(CanvasAt(canvas, x, 110), kGround);
}

TEST_F(DrawingTest, TrimmedQuadsDrawTheSamePictureAsWholeFrames) {
  // A small ship in a 64x64 cell, as the sprite sheet has them.
  const PixelAt ship = [](int, int x, int y) {
    const bool hull = x >= 26 && x < 38 && y >= 20 && y < 44 && (x + y) % 5 != 0;
    return hull ? Rgba{uint8_t(x * 6), uint8_t(y * 5), 180, 255} : Rgba{255, 0, 255, 255};
  };
  // MakeImage keeps the drawn rectangles CutFrames found round the hull.
  const Image trimmed = MakeImage(64, 64, 1, true, false, ship);
  const image::Picture picture =
      PictureOf(64, 64, false, [&](int x, int y) { return ship(0, x, y); });
  auto whole = image::CutFrames(picture, {64, 64, 0, 1}, image::MaskRule{});
  // Replacing them with one whole-frame rectangle, not solid, makes the same frames draw as a
  // single full quad.
  whole.frames.rects[0] = {image::DrawnRect{0, 0, 64, 64, false}};
  std::string error;
  const Image untrimmed = platform_->CreateImage(whole.frames, true, error);

  const struct {
    float x, y, scale_x, scale_y;
  } placements[] = {{100.0f, 100.0f, 1, 1},
                    {200.5f, 100.25f, 1, 1},
                    {300.3f, 90.7f, 1.5f, 0.75f},
                    {-20.5f, 300.5f, 2, 2}};
  std::vector<uint8_t> pictures[2];
  for (int pass = 0; pass < 2; ++pass) {
    // The placements include fractional positions, uneven scales and one partly off the left edge.
    // The two canvases must match byte for byte.
    SetUp();
    for (const auto& p : placements) {
      platform_->SetDrawScale(p.scale_x, p.scale_y);
      platform_->DrawImageFrame(pass == 0 ? trimmed : untrimmed, p.x, p.y, 0);
    }
    platform_->SetDrawScale(1.0f, 1.0f);
    pictures[pass] = platform_->ReadCanvas();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(DrawingTest, LayersCutIntoPartsDrawTheSamePictureAsWholeFrames) {
  // A full-screen layer with side panels, a ring and a solid block.
  const PixelAt layer = [](int, int x, int y) {
    const int dx = x - 320, dy = y - 240;
    const bool ring = dx * dx + dy * dy >= 90 * 90 && dx * dx + dy * dy < 110 * 110;
    const bool drawn = x < 108 || x >= 564 || ring || (x >= 200 && x < 260 && y >= 20 && y < 90);
    return drawn ? Rgba{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255} : Rgba{255, 0, 255, 255};
  };
  const Image parts = MakeImage(640, 480, 1, true, false, layer);
  auto whole =
      image::CutFrames(PictureOf(640, 480, false, [&](int x, int y) { return layer(0, x, y); }),
                       {640, 480, 0, 1}, image::MaskRule{});
  // The layer must really be cut into several rectangles for the comparison to mean anything.
  ASSERT_GT(whole.frames.rects[0].size(), 2u);
  whole.frames.rects[0] = {image::DrawnRect{0, 0, 640, 480, false}};
  std::string error;
  const Image untrimmed = platform_->CreateImage(whole.frames, true, error);

  std::vector<uint8_t> pictures[2];
  for (int pass = 0; pass < 2; ++pass) {
    SetUp();
    // Half a pixel up, then half and three-quarter scale at a fractional position, so that
    // filtering at the cut edges would show.
    platform_->DrawImageFrame(pass == 0 ? parts : untrimmed, 0.0f, -0.5f, 0);
    platform_->SetDrawScale(0.5f, 0.75f);
    platform_->DrawImageFrame(pass == 0 ? parts : untrimmed, 100.25f, 50.5f, 0);
    platform_->SetDrawScale(1.0f, 1.0f);
    pictures[pass] = platform_->ReadCanvas();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(DrawingTest, AFrameDrawnAtOnceIsTheSamePictureAsDrawnQuadByQuad) {
  // Overlapping sprites with holes and soft edges, tinted, scaled and at
  // fractional positions, under and over text; reading the canvas after each
  // draw paints them strictly one after another.
  const Image sprites = MakeImage(16, 16, 3, true, false, [](int frame, int x, int y) {
    const int dx = x - 8, dy = y - 8, d = dx * dx + dy * dy;
    // Frame 0 is a disc, frame 1 a ring, and frame 2 a pattern with a hole on every third
    // diagonal.
    const bool drawn = frame == 0 ? d < 40 : frame == 1 ? (d < 60 && d > 12) : (x + y) % 3 != 0;
    return drawn ? Rgba{uint8_t(60 + frame * 80), uint8_t(x * 15), uint8_t(y * 15), 255}
                 : Rgba{255, 0, 255, 255};
  });
  const auto draw = [&](int i) {
    // Tint, scale, position and frame vary with i, and every tenth draw (i % 10 == 9) is text.
    platform_->SetDrawColour(i % 4 == 0 ? 255 : 120, 255, i % 3 == 0 ? 255 : 60);
    platform_->SetDrawScale(i % 5 == 0 ? 1.5f : 1.0f, i % 7 == 0 ? 2.0f : 1.0f);
    if (i % 10 == 9) {
      platform_->DrawTextAt("AB", 40.0f + float(i % 13) * 3.0f, 40.0f + float(i % 11) * 2.0f);
    } else {
      platform_->DrawImageFrame(sprites, 30.0f + float(i * 7 % 60) + 0.25f * float(i % 4),
                                30.0f + float(i * 11 % 50) + 0.5f * float(i % 2), i % 3);
    }
  };
  std::vector<uint8_t> pictures[2];
  for (int pass = 0; pass < 2; ++pass) {
    SetUp();
    for (int i = 0; i < 120; ++i) {
      draw(i);
      // Reading the canvas after every draw in the second pass makes each one finish before the
      // next. Equal pictures show that drawing all at once keeps order, tint and scale quad by
      // quad.
      if (pass == 1) platform_->ReadCanvas();
    }
    platform_->SetDrawColour(255, 255, 255);
    platform_->SetDrawScale(1.0f, 1.0f);
    pictures[pass] = platform_->ReadCanvas();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(DrawingTest, AFrameShownInAWindowOfTheCanvasSizeIsTheCanvasPixelForPixel) {
  // Every pixel different from its neighbours, so that a copy off by a row or
  // a column, flipped, or filtered shows.
  const Image noise = MakeImage(640, 480, 1, true, false, [](int, int x, int y) {
    // A hash of x and y, so neighbouring pixels differ and any shift, flip or filtering changes
    // the count.
    const unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
    return Rgba{uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), 255};
  });
  platform_->DrawImageFrame(noise, 0.0f, 0.0f, 0);
  platform_->DrawTextAt("SIXSHOT", 10.25f, 20.5f);
  const auto canvas = platform_->ReadCanvas();
  platform_->PresentFrame();

  XConnection x;
  ASSERT_TRUE(x.Open(server_->display_name()));
  const unsigned long window = x.FindWindow("Sixshot", 5000);
  ASSERT_NE(window, 0ul);
  // The window is the canvas size, so each captured pixel must equal the canvas pixel at the same
  // place.
  const Screenshot shot = x.Capture(window);
  ASSERT_EQ(shot.width, kCanvasWidth);
  ASSERT_EQ(shot.height, kCanvasHeight);
  int differing = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int px = 0; px < kCanvasWidth; ++px) {
      const Rgb want = CanvasAt(canvas, px, y);
      differing += shot.At(px, y) != Screenshot::Rgb{want[0], want[1], want[2]};
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(DrawingTest, TheLastQuadMadeIsOnTopPastTheQuadsDrawnTogether) {
  // More quads on one spot than the renderer draws in one go: the one made
  // last still ends on top.
  const Image squares = MakeImage(2, 2, 2, false, true, [](int frame, int, int) {
    return frame == 0 ? Rgba{10, 200, 10, 255} : Rgba{200, 10, 10, 255};
  });
  // 70001 draws alternate green frame 0 and red frame 1. The last, i = 70000, is even, so green
  // must be on top.
  for (int i = 0; i <= 70000; ++i) platform_->DrawImageFrame(squares, 5.0f, 5.0f, i % 2);
  const auto canvas = platform_->ReadCanvas();
  EXPECT_EQ(CanvasAt(canvas, 6, 6), (Rgb{10, 200, 10}));
}

TEST_F(DrawingTest, AFullFrameIsAHandfulOfDrawCallsInTheOrderMade) {
  const Image backdrop = MakeImage(640, 480, 2, true, false, [](int frame, int x, int) {
    // Frame 0 is solid; frame 1 is drawn only left of x 100, with red 90.
    return frame == 0 || x < 100 ? Rgba{uint8_t(frame * 90), 30, 30, 255} : Rgba{255, 0, 255, 255};
  });
  const Image sprites = MakeImage(64, 64, 2, true, false, [](int frame, int x, int y) {
    const bool body = x >= 24 && x < 40 && y >= 24 && y < 40;
    return body ? Rgba{uint8_t(100 + frame * 100), 200, 0, 255} : Rgba{255, 0, 255, 255};
  });
  platform_->PresentFrame();  // counting starts from here
  platform_->DrawImageFrame(backdrop, 0.0f, 0.0f, 0);
  for (int i = 0; i < 2000; ++i) {
    // Sprites sit 14 pixels apart in rows of 40, with rows 9 pixels apart; each body spans 24 to
    // 40 in its cell. Canvas x 177 lies only in column 10's body (164 to 179), which is frame 0.
    // At x 178, column 11 (178 to 193), frame 1, drawn later, covers it.
    platform_->DrawImageFrame(sprites, float(i % 40 * 14), float(i / 40 * 9), i % 2);
  }
  platform_->DrawImageFrame(backdrop, 0.0f, 0.0f, 1);  // over the sprites at the left
  platform_->SetDrawScale(1.0f, 3.0f);
  // 78 copies of the same text, all at 1 by 3 scale, at x 143 to 147.
  for (int i = 0; i < 78; ++i) platform_->DrawTextAt("SCORE: 123456", 143.0f + i % 5, 0.0f);
  platform_->SetDrawScale(1.0f, 1.0f);
  const auto canvas = platform_->ReadCanvas();
  platform_->PresentFrame();
  // One call for each change of texture: backdrop, sprites, backdrop, font.
  EXPECT_EQ(platform_->DrawCallsLastFrame(), 4);
  EXPECT_EQ(CanvasAt(canvas, 30, 300), (Rgb{90, 30, 30})) << "the overlay covers the sprites";
  // Where sprites overlap, the one drawn later is on top.
  EXPECT_EQ(CanvasAt(canvas, 177, 55), (Rgb{100, 200, 0}));
  EXPECT_EQ(CanvasAt(canvas, 178, 55), (Rgb{200, 200, 0}));
}

}  // namespace
}  // namespace sixshot::testing
