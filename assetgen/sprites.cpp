// The player's side: the ship, its shots, its shield and the pickup it collects.
// Friendly things use whites, blues, cyans and gold; hostile red is kept for bullets.
#include <algorithm>
#include <cmath>

#include "assetgen/shapes.h"
#include "assetgen/sprite_cells.h"

namespace assetgen {

namespace {

// The ship is symmetric about x 16; its vulnerable core sits at (16, 23).
constexpr double kShipAxis = 16.0;
constexpr double kCoreX = 16.0, kCoreY = 23.0;

const Rgb kShipOutline{10, 14, 34};
const Rgb kHullBase{188, 198, 218};
const Rgb kHullLight{240, 244, 255};
const Rgb kHullDark{104, 114, 144};
const Rgb kAccentBase{46, 96, 204};
const Rgb kAccentLight{110, 160, 255};
const Rgb kAccentDark{24, 50, 120};

Mask NewMask() {
  return Mask(kCellSize, kCellSize);
}

}  // namespace

Canvas MakeShip() {
  Canvas c(kCellSize, kCellSize);

  // Wings: swept back from the fuselage to the gun pods at the tips.
  Mask wings = NewMask();
  wings.MirroredPolygon({{3, 27}, {13, 15}, {13, 36}, {3, 37}}, kShipAxis);
  PaintBevel(c, wings, kAccentBase, kAccentLight, kAccentDark, 1);
  Mask wing_stripe = NewMask();
  wing_stripe.MirroredPolygon({{5, 30}, {12, 22}, {12, 25}, {5, 33}}, kShipAxis);
  PaintSolid(c, wing_stripe, kHullLight);

  // Engine nacelles under the wing roots, with their exhaust.
  Mask nacelles = NewMask();
  nacelles.Rect(8, 31, 4, 13).Rect(20, 31, 4, 13);
  PaintBevel(c, nacelles, Rgb{120, 130, 156}, kHullLight, Rgb{60, 66, 90}, 1);
  Mask flame = NewMask();
  flame.Rect(8, 44, 4, 2).Rect(20, 44, 4, 2);
  PaintSolid(c, flame, Rgb{120, 230, 255});
  Mask flame_tip = NewMask();
  flame_tip.Rect(9, 46, 2, 1).Rect(21, 46, 2, 1);
  PaintSolid(c, flame_tip, Rgb{60, 150, 255});

  // Gun pods at the wing tips, where the shots leave.
  Mask pods = NewMask();
  pods.Rect(1, 9, 4, 29).Rect(27, 9, 4, 29);
  PaintBevel(c, pods, Rgb{150, 160, 184}, kHullLight, Rgb{70, 78, 104}, 1);
  Mask barrels = NewMask();
  barrels.Rect(2, 4, 2, 6).Rect(28, 4, 2, 6);
  PaintSolid(c, barrels, Rgb{70, 78, 104});
  Mask muzzles = NewMask();
  muzzles.Rect(2, 3, 2, 2).Rect(28, 3, 2, 2);
  PaintSolid(c, muzzles, Rgb{150, 240, 255});

  // The fuselage, from the needle nose to the tail.
  Mask body = NewMask();
  body.MirroredPolygon({{16, 1}, {13.5, 9}, {12, 17}, {11.5, 33}, {12, 41}, {14, 45}}, kShipAxis);
  PaintBevel(c, body, kHullBase, kHullLight, kHullDark, 1);
  Mask spine = NewMask();
  spine.Rect(15, 4, 2, 12).Rect(15, 30, 2, 12);
  PaintSolid(c, spine, kAccentBase);

  // The core: a glowing cell in a dark socket, the one place a hit can hurt.
  Mask socket = NewMask();
  socket.Ellipse(kCoreX, kCoreY, 4.6, 5.2);
  PaintSolid(c, socket, Rgb{16, 30, 70});
  Mask core = NewMask();
  core.Ellipse(kCoreX, kCoreY, 3.2, 3.8);
  PaintSolid(c, core, Rgb{60, 210, 255});
  Mask core_hot = NewMask();
  core_hot.Rect(14, 20, 3, 3);
  PaintSolid(c, core_hot, Rgb{225, 255, 255});

  Outline(c, kShipOutline);
  return c;
}

Canvas MakeShot() {
  Canvas c(kCellSize, kCellSize);
  Mask glow = NewMask();
  glow.Ellipse(3, 4, 3, 4);
  PaintSolid(c, glow, Rgb{30, 150, 255});
  Mask body = NewMask();
  body.Ellipse(3, 4, 2, 3.6);
  PaintSolid(c, body, Rgb{130, 225, 255});
  Mask core = NewMask();
  core.Rect(2, 1, 2, 5);
  PaintSolid(c, core, Rgb{240, 255, 255});
  return c;
}

// A target: a bright red ring, a dark ring inside it and a white dot in the middle. The dark
// gap between two bright rings is the bullet's own mark, whatever the colours look like to the
// player: no star is hollow, and the ship's shots are solid ovals. The red is a light one so that
// the outer ring stays bright where red looks dark.
Canvas MakeBullet() {
  Canvas c(kCellSize, kCellSize);
  Mask rim = NewMask();
  rim.Ellipse(3, 3, 3.1, 3.1);
  PaintSolid(c, rim, Rgb{255, 70, 110});
  Mask gap = NewMask();
  gap.Ellipse(3, 3, 1.9, 1.9);
  PaintSolid(c, gap, Rgb{50, 0, 20});
  Mask core = NewMask();
  core.Rect(2, 2, 2, 2);
  PaintSolid(c, core, Rgb{255, 235, 240});
  return c;
}

// The shield is drawn 8 pixels up and left of the ship, so the ship's 32x48 body
// spans x 8..40, y 8..56 here. There is no blending, so the bubble is a bright rim
// with a sparse pattern of 2x2 dots inside it that thins toward the middle.
Canvas MakeShield() {
  Canvas c(kCellSize, kCellSize);
  constexpr double kCx = 24.0, kCy = 32.0, kRx = 23.0, kRy = 31.0;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) {
      const double dx = (x + 0.5 - kCx) / kRx, dy = (y + 0.5 - kCy) / kRy;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0) continue;
      // Distance from the rim in pixels, roughly.
      const double inset = (1.0 - d) * std::min(kRx, kRy);
      const bool upper_left = dx + dy < -0.55;
      if (inset < 1.2) {
        c.Set(x, y, upper_left ? Rgb{230, 250, 255} : Rgb{70, 180, 255});
      } else if (inset < 2.4) {
        c.Set(x, y, upper_left ? Rgb{150, 230, 255} : Rgb{40, 120, 230});
      } else if (inset > 3.5 && inset < 5.5 && dx + dy < -0.95) {
        c.Set(x, y, Rgb{200, 242, 255});  // the bubble's highlight, a crescent on the upper left
      } else if (inset < 9.0) {
        // 2x2 dots on a staggered 4-pixel grid, fewer of them further in.
        const int gx = x / 2, gy = y / 2;
        const bool on_grid = ((gx + gy) % 2 == 0) && (gy % 2 == 0);
        const bool keep = inset < 5.0 || ((gx / 2 + gy / 2) % 2 == 0);
        if (on_grid && keep) c.Set(x, y, Rgb{60, 150, 240});
      }
    }
  return c;
}

// A gold medal with a white star: clearly a prize, and no enemy wears gold.
Canvas MakePickup() {
  Canvas c(kCellSize, kCellSize);
  constexpr double kCentre = 12.0;
  Mask rim = NewMask();
  rim.Ellipse(kCentre, kCentre, 11, 11);
  PaintBevel(c, rim, Rgb{240, 180, 30}, Rgb{255, 245, 170}, Rgb{170, 100, 10}, 2);
  Mask face = NewMask();
  face.Ellipse(kCentre, kCentre, 7.6, 7.6);
  PaintSolid(c, face, Rgb{200, 120, 16});
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    const double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
    const double r = i % 2 == 0 ? 7.0 : 3.0;
    star.push_back({kCentre + r * std::cos(a), kCentre + 0.5 + r * std::sin(a)});
  }
  Mask star_mask = NewMask();
  star_mask.Polygon(star);
  PaintBevel(c, star_mask, Rgb{255, 250, 200}, Rgb{255, 255, 255}, Rgb{255, 210, 90}, 1);
  Outline(c, Rgb{60, 30, 0});
  return c;
}

}  // namespace assetgen
