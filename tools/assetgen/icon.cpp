// The desktop icon: the player's ship, enlarged by whole pixels so it stays
// crisp, centred on a transparent square.
#include <algorithm>

#include "tools/assetgen/pictures.h"
#include "tools/assetgen/sprite_cells.h"

namespace assetgen {

namespace {

constexpr int kIconMargin = 8;  // clear pixels kept around the ship

}  // namespace

Canvas MakeIcon() {
  const Canvas ship = MakeShip();
  int left = ship.width(), top = ship.height(), right = -1, bottom = -1;
  for (int y = 0; y < ship.height(); ++y)
    for (int x = 0; x < ship.width(); ++x)
      if (ship.Opaque(x, y)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  const int width = right - left + 1, height = bottom - top + 1;
  const int room = kIconSize - 2 * kIconMargin;
  const int scale = std::max(1, std::min(room / width, room / height));
  const int dx = (kIconSize - width * scale) / 2, dy = (kIconSize - height * scale) / 2;

  Canvas icon(kIconSize, kIconSize);
  for (int y = 0; y < height * scale; ++y)
    for (int x = 0; x < width * scale; ++x) {
      const int sx = left + x / scale, sy = top + y / scale;
      if (ship.Opaque(sx, sy)) icon.Set(dx + x, dy + y, ship.Get(sx, sy));
    }
  return icon;
}

}  // namespace assetgen
