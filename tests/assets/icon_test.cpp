// The desktop icons: square RGBA pictures with real transparency around the
// player's ship, every visible pixel one of the ship sprite's own colours.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "tests/assets/decoded_files.h"

namespace asset_test {
namespace {

constexpr int kShipCell = 0;  // the ship is the sheet's first 64x64 cell
constexpr int kCell = 64;

struct IconFile {
  const char* name;
  int size;
};
void PrintTo(const IconFile& file, std::ostream* out) { *out << file.name; }

class Icon : public testing::TestWithParam<IconFile> {};

TEST_P(Icon, IsTheShipOnATransparentSquare) {
  const int kIconSize = GetParam().size;
  const Picture icon = ReadPng(DataPath(GetParam().name));
  ASSERT_EQ(icon.colour_type, PNG_COLOR_TYPE_RGBA) << "the icon needs an alpha channel";
  ASSERT_EQ(icon.width, kIconSize);
  ASSERT_EQ(icon.height, kIconSize);
  ASSERT_EQ(icon.rgba.size(), size_t(kIconSize) * kIconSize * 4);

  const Picture sheet = ReadPng(DataPath("gs.png"));
  ASSERT_FALSE(sheet.rgb.empty());
  std::set<std::tuple<int, int, int>> ship_colours;
  for (int y = 0; y < kCell; ++y)
    for (int x = kShipCell * kCell; x < (kShipCell + 1) * kCell; ++x) {
      const auto p = sheet.At(x, y);
      if (!p.IsMask()) ship_colours.insert({p.r, p.g, p.b});
    }

  int opaque = 0, left = kIconSize, right = -1, top = kIconSize, bottom = -1;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const std::uint8_t* p = &icon.rgba[(size_t(y) * kIconSize + x) * 4];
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
  EXPECT_GT(opaque, kIconSize * kIconSize / 8);
  EXPECT_GT(left, 0);
  EXPECT_GT(top, 0);
  EXPECT_LT(right, kIconSize - 1);
  EXPECT_LT(bottom, kIconSize - 1);
  EXPECT_LE(std::abs((left + right) - (kIconSize - 1)), 2);
  EXPECT_LE(std::abs((top + bottom) - (kIconSize - 1)), 2);
  EXPECT_GT(bottom - top, kIconSize / 2);
}

// The window's icon, and the sizes the desktop's icon theme asks for.
INSTANTIATE_TEST_SUITE_P(Sizes, Icon,
                         testing::Values(IconFile{"icon.png", 128},
                                         IconFile{"icons/sixshot-32.png", 32},
                                         IconFile{"icons/sixshot-48.png", 48},
                                         IconFile{"icons/sixshot-64.png", 64},
                                         IconFile{"icons/sixshot-256.png", 256}),
                         [](const testing::TestParamInfo<IconFile>& info) {
                           return "side" + std::to_string(info.param.size);
                         });

}  // namespace
}  // namespace asset_test
