// The frame around the play field: two opaque hull panels, left and right, with the
// middle left transparent. Only the top 480 rows are ever on screen.
#include <cmath>

#include "assetgen/pictures.h"
#include "assetgen/shapes.h"

namespace assetgen {

namespace {

constexpr int kPanelWidth = kFieldLeft;  // 108: the right panel mirrors it from 532 on
static_assert(kScreenWidth - kFieldRight == kPanelWidth);

const Rgb kHullBase{38, 43, 60};
const Rgb kHullLight{74, 82, 106};
const Rgb kHullDark{18, 20, 30};
const Rgb kSeam{10, 11, 18};
const Rgb kRailBase{96, 106, 128};
const Rgb kRailLight{160, 172, 196};
const Rgb kRailDark{46, 52, 68};
const Rgb kGlowOuter{20, 120, 170};
const Rgb kGlowInner{90, 220, 255};

void BevelRect(Canvas& c, int x, int y, int w, int h, Rgb base, Rgb light, Rgb dark, int band) {
  Mask m(c.width(), c.height());
  m.Rect(x, y, w, h);
  PaintBevel(c, m, base, light, dark, band);
}

void FillRect(Canvas& c, int x, int y, int w, int h, Rgb colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) c.Set(xx, yy, colour);
}

// A bolt head: a 2x2 light pixel pair over a dark one, so it reads at any filtering.
void Bolt(Canvas& c, int x, int y) {
  FillRect(c, x, y, 3, 3, kHullDark);
  FillRect(c, x, y, 2, 2, kHullLight);
}

// The pipe along the outer edge, shaded as a cylinder lit from the left.
void Pipe(Canvas& c, int x, int w) {
  for (int yy = 0; yy < kScreenHeight; ++yy)
    for (int i = 0; i < w; ++i) {
      const double t = (i + 0.5) / w;
      const double shade = 0.45 + 0.75 * std::sin(3.14159 * std::pow(t, 0.7));
      c.Set(x + i, yy, MakeRgb(52 * shade, 58 * shade, 78 * shade));
    }
  for (int yy = 30; yy < kScreenHeight; yy += 90) {
    BevelRect(c, x - 2, yy, w + 4, 8, kRailBase, kRailLight, kRailDark, 1);
    Bolt(c, x + w / 2 - 1, yy + 2);
  }
}

void Gauge(Canvas& c, int cx, int cy, int radius) {
  Mask ring(c.width(), c.height());
  ring.Ellipse(cx, cy, radius, radius);
  PaintBevel(c, ring, kRailBase, kRailLight, kRailDark, 2);
  Mask face(c.width(), c.height());
  face.Ellipse(cx, cy, radius - 4, radius - 4);
  PaintWith(c, face, [&](int x, int y) {
    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / (radius - 4);
    return d > 0.8 ? Rgb{12, 34, 40} : Rgb{16, 52, 60};
  });
  // Tick marks and a needle, all two pixels thick.
  for (int i = 0; i < 7; ++i) {
    const double a = 3.14159 * (0.8 + 1.4 * i / 6.0);
    const int tx = static_cast<int>(std::lround(cx + std::cos(a) * (radius - 7)));
    const int ty = static_cast<int>(std::lround(cy + std::sin(a) * (radius - 7)));
    FillRect(c, tx - 1, ty - 1, 2, 2, Rgb{120, 230, 200});
  }
  for (int i = 0; i < radius - 8; ++i) {
    const double a = 3.14159 * 1.75;
    const int nx = static_cast<int>(std::lround(cx + std::cos(a) * i));
    const int ny = static_cast<int>(std::lround(cy + std::sin(a) * i));
    FillRect(c, nx - 1, ny - 1, 2, 2, Rgb{255, 200, 80});
  }
  FillRect(c, cx - 2, cy - 2, 4, 4, kRailLight);
}

void Vents(Canvas& c, int x, int y, int w, int count) {
  for (int i = 0; i < count; ++i) {
    FillRect(c, x, y + i * 9, w, 5, kSeam);
    FillRect(c, x, y + i * 9 + 5, w, 1, kHullLight);
  }
}

void Lamps(Canvas& c, int x, int y, int columns, int rows, int variant) {
  static const Rgb kOn[] = {{90, 230, 120}, {255, 190, 60}, {80, 200, 255}};
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < columns; ++col) {
      const int lx = x + col * 12, ly = y + r * 10;
      FillRect(c, lx - 1, ly - 1, 8, 6, kSeam);
      const bool lit = ((r * 3 + col * 5 + variant) % 4) != 0;
      const Rgb on = kOn[(r + col + variant) % 3];
      FillRect(c, lx, ly, 6, 4, lit ? on : Rgb{30, 36, 44});
      if (lit) FillRect(c, lx, ly, 2, 2, Mix(on, Rgb{255, 255, 255}, 0.6));
    }
}

void Screen(Canvas& c, int x, int y, int w, int h, int variant) {
  BevelRect(c, x - 3, y - 3, w + 6, h + 6, kHullBase, kHullDark, kHullLight, 2);
  FillRect(c, x, y, w, h, Rgb{8, 26, 22});
  // A little bar graph, bars two pixels apart.
  for (int i = 0; i * 6 + 4 <= w; ++i) {
    const int bar = 4 + ((i * 7 + variant * 3) % 5) * (h - 8) / 5;
    FillRect(c, x + 2 + i * 6, y + h - 2 - bar, 4, bar, Rgb{60, 200, 130});
  }
}

void HazardStripes(Canvas& c, int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      c.Set(xx, yy, ((xx + yy) / 8) % 2 == 0 ? Rgb{230, 180, 40} : Rgb{28, 26, 24});
  FillRect(c, x, y, w, 2, kHullLight);
  FillRect(c, x, y + h - 2, w, 2, kHullDark);
}

// One side panel, drawn as the left one; the right panel is a mirrored variant.
Canvas Panel(int variant) {
  Canvas p(kPanelWidth, kScreenHeight);
  FillRect(p, 0, 0, kPanelWidth, kScreenHeight, kHullBase);

  Pipe(p, 6, 14);
  FillRect(p, 0, 0, 4, kScreenHeight, kHullDark);

  // Hull plates between the pipe and the rail, offset per side so the two differ.
  constexpr int kPlateLeft = 24, kPlateRight = 94, kPlateHeight = 120;
  const int offset = variant == 0 ? 0 : 60;
  for (int top = -kPlateHeight + offset; top < kScreenHeight; top += kPlateHeight)
    BevelRect(p, kPlateLeft, top + 1, kPlateRight - kPlateLeft, kPlateHeight - 2, kHullBase,
              kHullLight, kHullDark, 2);
  for (int top = -kPlateHeight + offset; top < kScreenHeight; top += kPlateHeight)
    FillRect(p, kPlateLeft, top, kPlateRight - kPlateLeft, 1, kSeam);

  const int s = variant == 0 ? 0 : 1;
  const int gauge_y = s ? 300 : 64;
  const int vents_y = s ? 86 : 150;
  const int lamps_y = s ? 200 : 266;
  const int screen_y = s ? 392 : 328;
  Gauge(p, 59, gauge_y, 24);
  Vents(p, 34, vents_y, 50, 6);
  Lamps(p, 36, lamps_y, 4, 3, variant);
  Screen(p, 36, screen_y, 46, 28, variant);
  HazardStripes(p, kPlateLeft + 2, s ? 20 : 430, kPlateRight - kPlateLeft - 4, 16);
  for (int top = -kPlateHeight + offset; top < kScreenHeight; top += kPlateHeight) {
    Bolt(p, kPlateLeft + 5, top + 6);
    Bolt(p, kPlateRight - 8, top + 6);
    Bolt(p, kPlateLeft + 5, top + kPlateHeight - 9);
    Bolt(p, kPlateRight - 8, top + kPlateHeight - 9);
  }

  // The rail and the lit strip that edge the play field.
  BevelRect(p, 96, 0, 6, kScreenHeight, kRailBase, kRailLight, kRailDark, 1);
  FillRect(p, 94, 0, 2, kScreenHeight, kSeam);
  FillRect(p, 102, 0, 2, kScreenHeight, kGlowOuter);
  FillRect(p, 104, 0, 2, kScreenHeight, kGlowInner);
  FillRect(p, 106, 0, 2, kScreenHeight, Rgb{6, 8, 14});
  // Brackets across the rail every so often.
  for (int yy = 50; yy < kScreenHeight; yy += 95)
    BevelRect(p, 92, yy, 14, 10, kRailBase, kRailLight, kRailDark, 1);
  return p;
}

}  // namespace

Canvas MakeOverlay() {
  Canvas out(kScreenWidth, kBackdropCellHeight);
  out.Paste(Panel(0), 0, 0);
  const Canvas right = Panel(1);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x) out.Set(kScreenWidth - 1 - x, y, right.Get(x, y));
  return out;
}

}  // namespace assetgen
