#include "tests/platform/placeholder_art.h"

#include "tests/platform/png_fixture.h"

namespace sixshot::testing::art {
namespace {

constexpr int kBackdropWidth = 640;
constexpr int kBackdropHeight = 960;
constexpr int kCell = 64;
constexpr int kCellsPerRow = 8;

bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

void WriteBackdrop(const std::string& path) {
  WritePngFile(path, RgbPicture(3 * kBackdropWidth, kBackdropHeight, [](int x, int y) {
                 const int cell = x / kBackdropWidth;
                 const int cx = x % kBackdropWidth;
                 if (cell == 0) return Rgb{0, 0, uint8_t(80 + (y / 60) % 4 * 20)};
                 if (cell == 1) return cx < 108 || cx >= 564 ? kOverlay : kKey;
                 return Inside(cx, y, kTitleLeft, kTitleTop, kTitleRight, kTitleBottom) ? kTitleBox
                                                                                        : kKey;
               }));
}

void WriteSprites(const std::string& path) {
  WritePngFile(path, RgbPicture(kCellsPerRow * kCell, 4 * kCell, [](int x, int y) {
                 const int cell = y / kCell * kCellsPerRow + x / kCell;
                 const int cx = x % kCell;
                 const int cy = y % kCell;
                 if (cell == 0) return Inside(cx, cy, 16, 16, 48, 48) ? kShip : kKey;
                 if (cell == 1) return Inside(cx, cy, 4, 0, 10, 16) ? kShot : kKey;
                 if (cell == 2) return Inside(cx, cy, 28, 28, 36, 36) ? Rgb{255, 128, 0} : kKey;
                 if (cell >= 3 && cell <= 5) {
                   return Inside(cx, cy, 8, 8, 56, 56) ? Rgb{200, uint8_t(cell * 10), 0} : kKey;
                 }
                 if (cell == 6) return Inside(cx, cy, 20, 20, 44, 44) ? Rgb{0, 0, 255} : kKey;
                 if (cell == 7) return cx < 4 || cx >= 60 ? Rgb{255, 100, 0} : kKey;
                 return Inside(cx, cy, 24, 24, 40, 40) ? Rgb{255, 200, 100} : kKey;
               }));
}

}  // namespace sixshot::testing::art
