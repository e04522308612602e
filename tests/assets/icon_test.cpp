// The icons: square RGBA pictures with real transparency around the player's
// ship, every visible pixel one of the ship sprite's own colours; and the web
// page's maskable icon, the ship on an opaque square.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "actors/assets.h"
#include "tests/assets/decoded_files.h"
#include "tests/support/case_names.h"

namespace asset_test {
namespace {

using sixshot::testkit::PrintTo;

namespace data = sixshot::data;

constexpr int kShipCell = sixshot::sprite::kShip;
constexpr int kCell = sixshot::sprite::kCellSize;

struct IconFile {
  const char* name;
  int size;
};
using Colour = std::tuple<int, int, int>;

// The colours of the ship's cell in the sprite sheet, its mask colour left out.
std::set<Colour> ShipColours() {
  const Picture sheet = ReadPng(DataPath(data::kSpritesFile));
  std::set<Colour> colours;
  if (sheet.rgb.empty()) return colours;
  for (int y = 0; y < kCell; ++y)
    for (int x = kShipCell * kCell; x < (kShipCell + 1) * kCell; ++x) {
      const auto p = sheet.At(x, y);
      if (!p.IsMask()) colours.insert({p.r, p.g, p.b});
    }
  return colours;
}

class Icon : public testing::TestWithParam<IconFile> {};

TEST_P(Icon, IsTheShipOnATransparentSquare) {
  const int side = GetParam().size;
  const Picture icon = ReadPng(DataPath(GetParam().name));
  ASSERT_EQ(icon.colour_type, PNG_COLOR_TYPE_RGBA) << "the icon needs an alpha channel";
  ASSERT_EQ(icon.width, side);
  ASSERT_EQ(icon.height, side);
  ASSERT_EQ(icon.rgba.size(), size_t(side) * side * 4);

  const std::set<Colour> ship_colours = ShipColours();
  ASSERT_FALSE(ship_colours.empty()) << "no ship in " << data::kSpritesFile;

  int opaque = 0, left = side, right = -1, top = side, bottom = -1;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const std::uint8_t* p = &icon.rgba[(size_t(y) * side + x) * 4];
      ASSERT_TRUE(p[3] == 0 || p[3] == 255) << "alpha " << int(p[3]) << " at " << x << "," << y;
      if (p[3] == 0) continue;
      EXPECT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255) << "magenta at " << x << "," << y;
      EXPECT_TRUE(ship_colours.count({p[0], p[1], p[2]}))
          << "a colour the ship does not have at " << x << "," << y;
      ++opaque;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // Large enough to read at desktop sizes, clear of the edges, and centred.
  EXPECT_GT(opaque, side * side / 8);
  EXPECT_GT(left, 0);
  EXPECT_GT(top, 0);
  EXPECT_LT(right, side - 1);
  EXPECT_LT(bottom, side - 1);
  EXPECT_LE(std::abs((left + right) - (side - 1)), 2);
  EXPECT_LE(std::abs((top + bottom) - (side - 1)), 2);
  EXPECT_GT(bottom - top, side / 2);
}

// The window's icon, the sizes the desktop's icon theme asks for, and the web
// page's for a phone's home screen.
INSTANTIATE_TEST_SUITE_P(Sizes, Icon,
                         testing::Values(IconFile{data::kIconFile, 128},
                                         IconFile{"icons/sixshot-32.png", 32},
                                         IconFile{"icons/sixshot-48.png", 48},
                                         IconFile{"icons/sixshot-64.png", 64},
                                         IconFile{"icons/sixshot-256.png", 256},
                                         IconFile{"icons/web/sixshot-192.png", 192},
                                         IconFile{"icons/web/sixshot-512.png", 512}),
                         [](const testing::TestParamInfo<IconFile>& info) {
                           return "side" + std::to_string(info.param.size);
                         });

// The web page's maskable icon: a phone may cut it to any shape that keeps the
// circle of 80% of its side, so it is opaque to its edges, one colour around
// the ship, and every pixel of the ship lies inside that circle.
TEST(MaskableIcon, IsTheShipInsideTheSafeCircleOnAnOpaqueSquare) {
  constexpr int kSide = 512;
  const Picture icon = ReadPng(DataPath("icons/web/sixshot-maskable-512.png"));
  ASSERT_EQ(icon.colour_type, PNG_COLOR_TYPE_RGB) << "a maskable icon has nothing to see through";
  ASSERT_EQ(icon.width, kSide);
  ASSERT_EQ(icon.height, kSide);
  ASSERT_FALSE(icon.has_transparency_chunk);
  const Picture::Pixel ground = icon.At(0, 0);
  const std::set<Colour> ship_colours = ShipColours();
  ASSERT_FALSE(ship_colours.empty()) << "no ship in " << data::kSpritesFile;
  EXPECT_FALSE(ship_colours.count({ground.r, ground.g, ground.b}));

  const double centre = (kSide - 1) / 2.0;
  const double safe = 0.4 * kSide;
  int ship = 0;
  double farthest = 0.0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const auto p = icon.At(x, y);
      if (p.r == ground.r && p.g == ground.g && p.b == ground.b) continue;
      EXPECT_TRUE(ship_colours.count({p.r, p.g, p.b}))
          << "a colour the ship does not have at " << x << "," << y;
      ++ship;
      farthest = std::max(farthest, std::hypot(x - centre, y - centre));
    }
  EXPECT_LE(farthest, safe);
  // Still large enough to read: at least half the safe circle's radius.
  EXPECT_GT(farthest, safe / 2);
  EXPECT_GT(ship, kSide * kSide / 16);
}

}  // namespace
}  // namespace asset_test
