// The three enemies, each inside the top-left 32x32 of its cell and facing down the
// screen: a square olive gunship with a turret, a purple spiked mine, and a flat
// bronze crosser with swept wings.
#include <cmath>

#include "assetgen/shapes.h"
#include "assetgen/sprite_cells.h"

namespace assetgen {

namespace {

constexpr double kAxis = 16.0;
const Rgb kEnemyOutline{16, 10, 8};

Mask NewMask() {
  return Mask(kCellSize, kCellSize);
}

}  // namespace

Canvas MakeGunship() {
  Canvas c(kCellSize, kCellSize);
  const Rgb base{104, 124, 56}, light{162, 182, 96}, dark{54, 66, 28};

  Mask engines = NewMask();
  engines.Rect(4, 1, 6, 8).Rect(22, 1, 6, 8);
  PaintBevel(c, engines, Rgb{96, 100, 108}, Rgb{160, 164, 172}, Rgb{50, 52, 58}, 1);
  Mask exhaust = NewMask();
  exhaust.Rect(5, 1, 4, 2).Rect(23, 1, 4, 2);
  PaintSolid(c, exhaust, Rgb{255, 170, 60});

  Mask hull = NewMask();
  hull.MirroredPolygon({{7, 5}, {2, 11}, {2, 21}, {9, 30}}, kAxis);
  PaintBevel(c, hull, base, light, dark, 2);

  // Armour seams across the hull.
  Mask seams = NewMask();
  seams.Rect(4, 12, 5, 1).Rect(23, 12, 5, 1).Rect(4, 20, 5, 1).Rect(23, 20, 5, 1);
  PaintSolid(c, seams, dark);
  Mask lights = NewMask();
  lights.Rect(4, 15, 2, 3).Rect(26, 15, 2, 3);
  PaintSolid(c, lights, Rgb{255, 220, 80});

  // The turret that aims at the player, its barrel pointing down.
  Mask barrel = NewMask();
  barrel.Rect(15, 18, 2, 12);
  PaintSolid(c, barrel, Rgb{40, 40, 46});
  Mask muzzle = NewMask();
  muzzle.Rect(14, 28, 4, 2);
  PaintSolid(c, muzzle, Rgb{70, 70, 80});
  Mask turret = NewMask();
  turret.Ellipse(kAxis, 14, 6.2, 6.2);
  PaintBevel(c, turret, Rgb{150, 154, 164}, Rgb{220, 224, 232}, Rgb{80, 82, 92}, 1);
  Mask hatch = NewMask();
  hatch.Ellipse(kAxis, 14, 2.6, 2.6);
  PaintSolid(c, hatch, Rgb{60, 62, 70});

  Outline(c, kEnemyOutline);
  return c;
}

Canvas MakeMine() {
  Canvas c(kCellSize, kCellSize);
  constexpr double kC = 16.0;

  // Eight spikes around the shell.
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265358979 / 4 + 3.14159265358979 / 8;
    const double ca = std::cos(a), sa = std::sin(a);
    Mask spike = NewMask();
    spike.Polygon({{kC + ca * 14.5, kC + sa * 14.5},
                   {kC + ca * 7 - sa * 3.2, kC + sa * 7 + ca * 3.2},
                   {kC + ca * 7 + sa * 3.2, kC + sa * 7 - ca * 3.2}});
    PaintBevel(c, spike, Rgb{170, 168, 190}, Rgb{230, 228, 245}, Rgb{90, 86, 110}, 1);
  }

  Mask shell = NewMask();
  shell.Ellipse(kC, kC, 10, 10);
  PaintBevel(c, shell, Rgb{128, 58, 186}, Rgb{196, 128, 240}, Rgb{66, 24, 104}, 2);
  Mask band = NewMask();
  band.Rect(6, 15, 20, 2);
  PaintSolid(c, band, Rgb{66, 24, 104});

  // A ring of four warning lamps and the fuse in the middle.
  for (int i = 0; i < 4; ++i) {
    const double a = i * 3.14159265358979 / 2;
    Mask lamp = NewMask();
    lamp.Rect(static_cast<int>(std::lround(kC - 1 + std::cos(a) * 6)),
              static_cast<int>(std::lround(kC - 1 + std::sin(a) * 6)), 2, 2);
    PaintSolid(c, lamp, Rgb{255, 200, 50});
  }
  Mask fuse = NewMask();
  fuse.Ellipse(kC, kC, 3.2, 3.2);
  PaintSolid(c, fuse, Rgb{40, 14, 60});
  Mask spark = NewMask();
  spark.Rect(15, 15, 2, 2);
  PaintSolid(c, spark, Rgb{255, 230, 120});

  Outline(c, kEnemyOutline);
  return c;
}

Canvas MakeCrosser() {
  Canvas c(kCellSize, kCellSize);
  const Rgb base{214, 118, 34}, light{255, 190, 100}, dark{122, 58, 14};

  // Tail booms at the rear with hot exhausts.
  Mask booms = NewMask();
  booms.Rect(7, 2, 4, 12).Rect(21, 2, 4, 12);
  PaintBevel(c, booms, Rgb{84, 80, 90}, Rgb{150, 146, 160}, Rgb{44, 40, 50}, 1);
  Mask burn = NewMask();
  burn.Rect(7, 1, 4, 2).Rect(21, 1, 4, 2);
  PaintSolid(c, burn, Rgb{255, 220, 110});

  // Wide swept wings, flat and fast.
  Mask wings = NewMask();
  wings.MirroredPolygon({{13, 12}, {1, 5}, {1, 10}, {9, 20}, {13, 22}}, kAxis);
  PaintBevel(c, wings, base, light, dark, 1);
  Mask stripes = NewMask();
  stripes.MirroredPolygon({{3, 8}, {6, 10}, {6, 13}, {3, 11}}, kAxis);
  PaintSolid(c, stripes, Rgb{50, 40, 40});

  // The dart-shaped body, nose down.
  Mask body = NewMask();
  body.MirroredPolygon({{12, 4}, {12, 20}, {16, 30.5}}, kAxis);
  PaintBevel(c, body, base, light, dark, 1);
  Mask canopy = NewMask();
  canopy.MirroredPolygon({{14, 15}, {14, 20}, {16, 24}}, kAxis);
  PaintSolid(c, canopy, Rgb{30, 32, 56});
  Mask glint = NewMask();
  glint.Rect(15, 16, 1, 3);
  PaintSolid(c, glint, Rgb{150, 170, 220});

  Outline(c, kEnemyOutline);
  return c;
}

}  // namespace assetgen
