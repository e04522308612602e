// The backdrop sheet: a column of three 640x960 cells (background, overlay, title).
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <vector>

#include "actors/assets.h"
#include "tests/assets/decoded_files.h"

namespace asset_test {
namespace {

namespace backdrop = sixshot::backdrop;
namespace data = sixshot::data;
namespace sprite = sixshot::sprite;
constexpr int kCellWidth = backdrop::kCellWidth, kCellHeight = backdrop::kCellHeight;
constexpr int kScreenHeight = sixshot::screen::kHeight;
// Actors are drawn between these columns: the field and an enemy's width beyond it.
constexpr int kFieldLeft = sixshot::screen::kFieldLeft;
constexpr int kFieldRight = sixshot::screen::kFieldRight + sprite::kEnemySize;

enum Cell {
  kBackground = backdrop::kBackground,
  kOverlay = backdrop::kOverlay,
  kTitle = backdrop::kTitle
};

class Backdrop : public testing::Test {
 protected:
  static void SetUpTestSuite() { sheet_ = new Picture(ReadPng(DataPath(data::kBackdropFile))); }
  static void TearDownTestSuite() { delete sheet_; }

  Picture::Pixel At(Cell cell, int x, int y) const { return sheet_->At(x, cell * kCellHeight + y); }

  // How many pixels of the rectangle are (or are not) the mask colour.
  int CountMask(Cell cell, int x0, int y0, int x1, int y1, bool mask) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(cell, x, y).IsMask() == mask;
    return n;
  }

  static Picture* sheet_;
};
Picture* Backdrop::sheet_ = nullptr;

TEST(PictureFiles, AreEightBitRgbWithoutAlphaAndHoldWholeCells) {
  const struct {
    const char* file;
    int width, height;
  } cases[] = {
      {data::kBackdropFile, kCellWidth, backdrop::kFrames * kCellHeight},
      {data::kSpritesFile, sprite::kColumns * sprite::kCellSize, sprite::kRows * sprite::kCellSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Picture pic = ReadPng(DataPath(c.file));
    EXPECT_EQ(pic.width, c.width);
    EXPECT_EQ(pic.height, c.height);
    // An alpha channel would replace the magenta mask: the game must see plain RGB.
    EXPECT_EQ(pic.colour_type, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(pic.bit_depth, 8);
    EXPECT_FALSE(pic.has_transparency_chunk);
  }
}

TEST_F(Backdrop, BackgroundRepeatsEvery480RowsSoTheScrollJumpIsInvisible) {
  ASSERT_EQ(sheet_->height, 3 * kCellHeight);
  int differing_rows = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const auto a = At(kBackground, x, y), b = At(kBackground, x, y + kScreenHeight);
      if (a.r != b.r || a.g != b.g || a.b != b.b) {
        ++differing_rows;
        break;
      }
    }
  EXPECT_EQ(differing_rows, 0);
}

TEST_F(Backdrop, BackgroundIsOpaqueAndDarkEnoughForBulletsToRead) {
  ASSERT_EQ(sheet_->height, 3 * kCellHeight);
  // Nothing is drawn under the background and the screen is never cleared.
  EXPECT_EQ(CountMask(kBackground, 0, 0, kCellWidth, kCellHeight, true), 0);
  std::vector<double> luminance;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) luminance.push_back(At(kBackground, x, y).Luminance());
  std::sort(luminance.begin(), luminance.end());
  // Stars may be bright; the sky around them stays dark.
  EXPECT_LT(luminance[luminance.size() * 99 / 100], 80.0);
  EXPECT_LT(luminance[luminance.size() / 2], 45.0);
}

TEST_F(Backdrop, OverlayFramesTheFieldAndLeavesItClear) {
  ASSERT_EQ(sheet_->height, 3 * kCellHeight);
  EXPECT_EQ(CountMask(kOverlay, 0, 0, kFieldLeft, kScreenHeight, true), 0) << "left panel";
  EXPECT_EQ(CountMask(kOverlay, kFieldRight, 0, kCellWidth, kScreenHeight, true), 0)
      << "right panel";
  EXPECT_EQ(CountMask(kOverlay, kFieldLeft, 0, kFieldRight, kScreenHeight, false), 0)
      << "the play field";
}

TEST_F(Backdrop, TitleKeepsTheStatusRowsClearAndShowsOverTheBackground) {
  ASSERT_EQ(sheet_->height, 3 * kCellHeight);
  EXPECT_EQ(CountMask(kTitle, 0, 0, kCellWidth, 52, false), 0) << "top status rows";
  EXPECT_EQ(CountMask(kTitle, 0, 438, kCellWidth, kScreenHeight, false), 0) << "bottom status rows";
  const int shown = CountMask(kTitle, 0, 52, kCellWidth, 438, false);
  const int area = kCellWidth * (438 - 52);
  EXPECT_GT(shown, area / 20) << "the title has a logo, a prompt and the controls";
  EXPECT_LT(shown, area / 2) << "the background shows around them";
}

}  // namespace
}  // namespace asset_test
