// The sprite sheet: 32 cells of 64x64, eight to a row; each sprite's body where the
// game's hit boxes expect it, measured from the top-left corner of its cell.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/assets.h"
#include "tests/assets/decoded_files.h"

namespace asset_test {
namespace {

namespace sprite = sixshot::sprite;
constexpr int kCell = sprite::kCellSize, kColumns = sprite::kColumns, kCells = sprite::kFrames;
constexpr int kFirstExplosion = sprite::kFirstParticle, kLastExplosion = sprite::kLastParticle;

class SpriteSheet : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sheet_ = new Picture(ReadPng(DataPath(sixshot::data::kSpritesFile)));
  }
  static void TearDownTestSuite() { delete sheet_; }
  void SetUp() override {
    ASSERT_EQ(sheet_->width, kCell * kColumns);
    ASSERT_EQ(sheet_->height, kCell * kCells / kColumns);
    ASSERT_FALSE(sheet_->rgb.empty());
  }

  static Picture::Pixel At(int cell, int x, int y) {
    return sheet_->At((cell % kColumns) * kCell + x, (cell / kColumns) * kCell + y);
  }

  struct Extent {
    int count = 0;
    int right = -1, bottom = -1;  // furthest drawn column and row
    double sum_x = 0, sum_y = 0, sum_luminance = 0;
  };
  static Extent Drawn(int cell) {
    Extent e;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const auto p = At(cell, x, y);
        if (p.IsMask()) continue;
        ++e.count;
        e.right = std::max(e.right, x);
        e.bottom = std::max(e.bottom, y);
        e.sum_x += x + 0.5;
        e.sum_y += y + 0.5;
        e.sum_luminance += p.Luminance();
      }
    return e;
  }

  // The one colour family kept for enemy bullets.
  static bool HostileRed(const Picture::Pixel& p) {
    return p.r >= 150 && p.g < p.r * 0.45 && p.b < p.r * 0.65;
  }

  static Picture* sheet_;
};
Picture* SpriteSheet::sheet_ = nullptr;

TEST_F(SpriteSheet, EachSpriteIsDrawnInsideItsBox) {
  const struct {
    int cell;
    const char* what;
    int width, height;
  } boxes[] = {
      {0, "ship", 32, 48},
      {1, "player shot", 6, 8},
      {2, "enemy bullet", 6, 6},
      {3, "gunship", 32, 32},
      {4, "mine", 32, 32},
      {5, "crosser", 32, 32},
      {6, "pickup", 24, 24},
      // Drawn 8 up and left of the ship, so the bubble spans the ship's body plus 8 all round.
      {7, "shield", 48, 64},
      {8, "explosion", 32, 32},
      {9, "explosion", 32, 32},
      {10, "explosion", 32, 32},
      {11, "explosion", 32, 32},
      {12, "explosion", 32, 32},
      {13, "explosion", 32, 32},
      {14, "explosion", 32, 32},
      {15, "explosion", 32, 32},
      {16, "explosion", 32, 32},
      {17, "explosion", 32, 32},
      {18, "explosion", 32, 32},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(testing::Message() << "cell " << b.cell << " (" << b.what << ")");
    const Extent e = Drawn(b.cell);
    EXPECT_GT(e.count, 0) << "nothing drawn";
    EXPECT_LT(e.right, b.width);
    EXPECT_LT(e.bottom, b.height);
  }
}

TEST_F(SpriteSheet, UnusedCellsAreBlank) {
  for (int cell = kLastExplosion + 1; cell < kCells; ++cell)
    EXPECT_EQ(Drawn(cell).count, 0) << "cell " << cell;
}

TEST_F(SpriteSheet, ShipShowsItsCoreAndCarriesGunsAtTheWingTips) {
  // The core is the only part of the ship that bullets and rams can hit.
  for (int y = 20; y < 26; ++y)
    for (int x = 12; x < 18; ++x) EXPECT_FALSE(At(0, x, y).IsMask()) << x << "," << y;
  // Shots leave centred on columns 0 and 32, from the top of the ship.
  auto drawn_in = [](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = x0; x < x1; ++x) n += !At(0, x, y).IsMask();
    return n;
  };
  EXPECT_GT(drawn_in(0, 5), 0) << "left gun";
  EXPECT_GT(drawn_in(27, 32), 0) << "right gun";
}

TEST_F(SpriteSheet, OnlyEnemyBulletsWearHostileRed) {
  const Extent bullet = Drawn(2);
  int red = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) red += HostileRed(At(2, x, y));
  EXPECT_GT(red * 2, bullet.count) << "most of the bullet is hostile red";

  const int friendly[] = {0, 1, 6, 7};  // ship, shot, pickup, shield
  for (int cell : friendly) {
    int found = 0;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) found += HostileRed(At(cell, x, y));
    EXPECT_EQ(found, 0) << "cell " << cell;
  }
}

TEST_F(SpriteSheet, ExplosionIsCentredAndFadesFromFrame18ToFrame8) {
  double previous_brightness = 1e9;
  for (int cell = kLastExplosion; cell >= kFirstExplosion; --cell) {
    SCOPED_TRACE(testing::Message() << "frame " << cell);
    const Extent e = Drawn(cell);
    ASSERT_GT(e.count, 0);
    EXPECT_NEAR(e.sum_x / e.count, 16.0, 3.0);
    EXPECT_NEAR(e.sum_y / e.count, 16.0, 3.0);
    const double brightness = e.sum_luminance / e.count;
    EXPECT_LT(brightness, previous_brightness);
    previous_brightness = brightness;
  }
}

}  // namespace
}  // namespace asset_test
