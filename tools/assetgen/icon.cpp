// The desktop icons: the player's ship, enlarged by whole pixels so it stays
// crisp (or, for the smallest sizes, reduced by taking the nearest pixel),
// centred on a transparent square.
#include <algorithm>

#include "tools/assetgen/pictures.h"
#include "tools/assetgen/sprite_cells.h"

namespace assetgen {

namespace {

constexpr int kMarginPart = 16;  // a sixteenth of the side is kept clear around the ship

}  // namespace

Canvas MakeIcon(int size) {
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
  const int room = size - 2 * (size / kMarginPart);
  const int scale = std::min(room / width, room / height);
  // Enlarged by a whole factor where the ship fits at least once; otherwise the
  // longer side is brought down to the room left and the other kept in proportion.
  const int out_width = scale >= 1 ? width * scale : width * room / std::max(width, height);
  const int out_height = scale >= 1 ? height * scale : height * room / std::max(width, height);
  const int dx = (size - out_width) / 2, dy = (size - out_height) / 2;

  Canvas icon(size, size);
  for (int y = 0; y < out_height; ++y)
    for (int x = 0; x < out_width; ++x) {
      const int sx = left + x * width / out_width, sy = top + y * height / out_height;
      if (ship.Opaque(sx, sy)) icon.Set(dx + x, dy + y, ship.Get(sx, sy));
    }
  return icon;
}

}  // namespace assetgen
