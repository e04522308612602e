/*
 * Writes the two PNG pictures the game loads, the backdrop strip and the sprite sheet, by handing
 * RgbPicture a function that finds each pixel's cell from its position and paints that cell's
 * shape in a flat colour over kKey. Every pixel outside a shape is kKey, so only the shapes tell
 * the cells apart.
 */
#include "tests/support/placeholder_art.h"

#include "actors/assets.h"
#include "tests/support/png_fixture.h"

namespace sixshot::testing::art {
namespace {

constexpr int kBackdropWidth = backdrop::kCellWidth;
constexpr int kBackdropHeight = backdrop::kCellHeight;
constexpr int kCell = sprite::kCellSize;
constexpr int kCellsPerRow = sprite::kColumns;

// Half-open rectangle: left and top are inside, right and bottom are not, so Inside(cx, cy, 16,
// 16, 48, 48) covers 32x32 pixels.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

void WriteBackdrop(const std::string& path) {
  WritePngFile(
      path, RgbPicture(backdrop::kFrames * kBackdropWidth, kBackdropHeight, [](int x, int y) {
        // The backdrop cells sit side by side along x, so the cell is x / kBackdropWidth and cx is
        // the column inside it.
        const int cell = x / kBackdropWidth;
        const int cx = x % kBackdropWidth;
        // Horizontal bands 60 rows high, cycling through blue 80, 100, 120 and 140: y = 130 gives
        // (130 / 60) % 4 = 2, which is blue 120.
        if (cell == backdrop::kBackground) return Rgb{0, 0, uint8_t(80 + (y / 60) % 4 * 20)};
        // The overlay cell paints only its side columns; its middle stays kKey.
        if (cell == backdrop::kOverlay) return cx < 108 || cx >= 564 ? kOverlay : kKey;
        // Any other cell gets the title box on kKey.
        return Inside(cx, y, kTitleLeft, kTitleTop, kTitleRight, kTitleBottom) ? kTitleBox : kKey;
      }));
}

void WriteSprites(const std::string& path) {
  WritePngFile(path, RgbPicture(kCellsPerRow * kCell, sprite::kRows * kCell, [](int x, int y) {
                 // Cells are numbered row by row: cell = row * kCellsPerRow + column, each row and
                 // column kCell pixels.
                 const int cell = y / kCell * kCellsPerRow + x / kCell;
                 const int cx = x % kCell;
                 const int cy = y % kCell;
                 if (cell == sprite::kShip) return Inside(cx, cy, 16, 16, 48, 48) ? kShip : kKey;
                 if (cell == sprite::kPlayerShot)
                   return Inside(cx, cy, 4, 0, 10, 16) ? kShot : kKey;
                 if (cell == sprite::kEnemyBullet) {
                   return Inside(cx, cy, 28, 28, 36, 36) ? Rgb{255, 128, 0} : kKey;
                 }
                 // Each enemy cell in this range has its own green of cell * 10, so a screenshot
                 // can tell the kinds apart.
                 if (cell >= sprite::kGunship && cell <= sprite::kCrosser) {
                   return Inside(cx, cy, 8, 8, 56, 56) ? Rgb{200, uint8_t(cell * 10), 0} : kKey;
                 }
                 if (cell == sprite::kPickup) {
                   return Inside(cx, cy, 20, 20, 44, 44) ? Rgb{0, 0, 255} : kKey;
                 }
                 // The shield is a 4-pixel strip down each side of its cell, on every row.
                 if (cell == sprite::kShield) return cx < 4 || cx >= 60 ? Rgb{255, 100, 0} : kKey;
                 // Any other cell falls through to a small centred square.
                 return Inside(cx, cy, 24, 24, 40, 40) ? Rgb{255, 200, 100} : kKey;
               }));
}

}  // namespace sixshot::testing::art
