// The desktop icons: square RGBA pictures with real transparency around the
// player's ship, every visible pixel one of the ship sprite's own colours.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "actors/assets.h"
#include "tests/assets/decoded_files.h"

namespace asset_test {
namespace {

namespace data = sixshot::data;

constexpr int kShipCell = sixshot::sprite::kShip;
constexpr int kCell = sixshot::sprite::kCellSize;

struct IconFile {
  const char* name;
  int size;
};
void PrintTo(const IconFile& file, std::ostream* out) {
  *out << file.name;
}

class Icon : public testing::TestWithParam<IconFile> {};

TEST_P(Icon, IsTheShipOnATransparentSquare) {
  const int side = GetParam().size;
  const Picture icon = ReadPng(DataPath(GetParam().name));
  ASSERT_EQ(icon.colour_type, PNG_COLOR_TYPE_RGBA) << "the icon needs an alpha channel";
  ASSERT_EQ(icon.width, side);
  ASSERT_EQ(icon.height, side);
  ASSERT_EQ(icon.rgba.size(), size_t(side) * side * 4);

  const Picture sheet = ReadPng(DataPath(data::kSpritesFile));
  ASSERT_FALSE(sheet.rgb.empty());
  std::set<std::tuple<int, int, int>> ship_colours;
  for (int y = 0; y < kCell; ++y)
    for (int x = kShipCell * kCell; x < (kShipCell + 1) * kCell; ++x) {
      const auto p = sheet.At(x, y);
      if (!p.IsMask()) ship_colours.insert({p.r, p.g, p.b});
    }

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

// The window's icon, and the sizes the desktop's icon theme asks for.
INSTANTIATE_TEST_SUITE_P(Sizes, Icon,
                         testing::Values(IconFile{data::kIconFile, 128},
                                         IconFile{"icons/sixshot-32.png", 32},
                                         IconFile{"icons/sixshot-48.png", 48},
                                         IconFile{"icons/sixshot-64.png", 64},
                                         IconFile{"icons/sixshot-256.png", 256}),
                         [](const testing::TestParamInfo<IconFile>& info) {
                           return "side" + std::to_string(info.param.size);
                         });

}  // namespace
}  // namespace asset_test
