// The icons: the player's ship, enlarged by whole pixels so it stays crisp (or,
// for the smallest sizes, reduced by taking the nearest pixel), centred on a
// transparent square; and for the web page's home-screen icon, which the phone
// may cut to a circle or a rounded square, centred well inside a square of the
// night sky's colour.
#include <algorithm>

#include "assetgen/pictures.h"
#include "assetgen/sprite_cells.h"

namespace assetgen {

namespace {

constexpr int kMarginPart = 16;  // a sixteenth of the side is kept clear around the ship
// A maskable icon's picture must stay within the circle of 80% of its side.
constexpr double kSafeRadiusPart = 0.4;
const Rgb kNightSky{6, 9, 24};  // the star field's deep blue, in the middle of the field

// The ship's sprite and the box its opaque pixels fill.
struct ShipBox {
  Canvas ship;
  int left, top, width, height;
};

ShipBox FindShip() {
  ShipBox box{MakeShip(), 0, 0, 0, 0};
  const Canvas& ship = box.ship;
  int left = ship.width(), top = ship.height(), right = -1, bottom = -1;
  for (int y = 0; y < ship.height(); ++y)
    for (int x = 0; x < ship.width(); ++x)
      if (ship.Opaque(x, y)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  box.left = left;
  box.top = top;
  box.width = right - left + 1;
  box.height = bottom - top + 1;
  return box;
}

// Draws the ship out_width x out_height large, centred on the icon.
void DrawShip(Canvas& icon, const ShipBox& s, int out_width, int out_height) {
  const int size = icon.width();
  const int dx = (size - out_width) / 2, dy = (size - out_height) / 2;
  for (int y = 0; y < out_height; ++y)
    for (int x = 0; x < out_width; ++x) {
      const int sx = s.left + x * s.width / out_width, sy = s.top + y * s.height / out_height;
      if (s.ship.Opaque(sx, sy)) icon.Set(dx + x, dy + y, s.ship.Get(sx, sy));
    }
}

}  // namespace

Canvas MakeIcon(int size) {
  const ShipBox s = FindShip();
  const int room = size - 2 * (size / kMarginPart);
  const int scale = std::min(room / s.width, room / s.height);
  // Enlarged by a whole factor where the ship fits at least once; otherwise the
  // longer side is brought down to the room left and the other kept in proportion.
  const int longer = std::max(s.width, s.height);
  const int out_width = scale >= 1 ? s.width * scale : s.width * room / longer;
  const int out_height = scale >= 1 ? s.height * scale : s.height * room / longer;
  Canvas icon(size, size);
  DrawShip(icon, s, out_width, out_height);
  return icon;
}

Canvas MakeMaskableIcon(int size) {
  const ShipBox s = FindShip();
  // The largest whole enlargement whose corners stay inside the safe circle.
  const double radius = kSafeRadiusPart * size;
  int scale = 1;
  while (true) {
    const double half_w = (scale + 1) * s.width / 2.0, half_h = (scale + 1) * s.height / 2.0;
    if (half_w * half_w + half_h * half_h > radius * radius) break;
    ++scale;
  }
  Canvas icon(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) icon.Set(x, y, kNightSky);
  DrawShip(icon, s, s.width * scale, s.height * scale);
  return icon;
}

}  // namespace assetgen
