// The scrolling star field. It moves down half a pixel a frame and jumps back 480
// rows at the end of each cycle, so everything here tiles vertically every 480 rows.
#include <algorithm>
#include <cmath>

#include "assetgen/noise.h"
#include "assetgen/pictures.h"
#include "assetgen/rng.h"

namespace assetgen {

namespace {

constexpr std::uint64_t kNebulaSeed = 0x6E6562756C61ull;
constexpr std::uint64_t kStarSeed = 0x7374617273ull;
constexpr double kTwoPi = 6.283185307179586;

// Nebula lattice cells are 96 pixels square: 480 / 96 = 5 cells per vertical period.
constexpr double kNebulaCell = 96.0;
constexpr int kNebulaPeriod = kScreenHeight / 96;

double Smooth(double edge0, double edge1, double v) {
  const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Colour of the empty sky and its clouds at one pixel, before any star.
Rgb Sky(int x, int y) {
  const double u = x / kNebulaCell, v = y / kNebulaCell;
  // Two diagonal bands that wind once per period, broken up by noise.
  const double phase = kTwoPi * y / kScreenHeight;
  const double band1 = 0.5 + 0.5 * std::sin(phase + x * 0.0065);
  const double band2 = 0.5 + 0.5 * std::sin(2 * phase - x * 0.009 + 1.7);
  const double n1 = Fbm(kNebulaSeed, u, v, 5, 0, kNebulaPeriod);
  const double n2 = Fbm(kNebulaSeed + 101, u * 1.5, v, 4, 0, kNebulaPeriod);
  const double dust = Fbm(kNebulaSeed + 202, u * 2, v * 2, 4, 0, kNebulaPeriod * 2);

  const double violet =
      Smooth(0.45, 0.85, n1 * 0.75 + band1 * 0.45) * (1 - 0.6 * Smooth(0.5, 0.7, dust));
  const double teal =
      Smooth(0.5, 0.9, n2 * 0.7 + band2 * 0.4) * (1 - 0.5 * Smooth(0.45, 0.7, dust));

  // A deep blue base, a touch lighter toward the middle of the field.
  const double centre = 1 - std::abs(x - kScreenWidth / 2.0) / (kScreenWidth / 2.0);
  double r = 3 + 3 * centre, g = 5 + 4 * centre, b = 14 + 10 * centre;
  r += 38 * violet + 5 * teal;
  g += 11 * violet + 30 * teal;
  b += 52 * violet + 42 * teal;
  // Bright rims where both clouds meet, kept dim enough for bullets to stand out.
  const double glow = violet * teal;
  r += 22 * glow;
  g += 18 * glow;
  b += 30 * glow;
  return MakeRgb(r, g, b);
}

void AddLight(Canvas& tile, int x, int y, Rgb colour, double strength) {
  const int yy = ((y % kScreenHeight) + kScreenHeight) % kScreenHeight;
  if (x < 0 || x >= kScreenWidth) return;
  const Rgb under = tile.Get(x, yy);
  tile.Set(x, yy,
           MakeRgb(under.r + colour.r * strength, under.g + colour.g * strength,
                   under.b + colour.b * strength));
}

Rgb StarColour(Rng& rng) {
  static const Rgb kTints[] = {
      {255, 255, 255}, {200, 220, 255}, {255, 240, 210}, {170, 200, 255}, {255, 225, 190}};
  return kTints[rng.Range(0, 4)];
}

void DrawStars(Canvas& tile) {
  Rng rng(kStarSeed);
  // Far stars: faint single points.
  for (int i = 0; i < 700; ++i) {
    const int x = rng.Range(0, kScreenWidth - 1), y = rng.Range(0, kScreenHeight - 1);
    // Separate statements: the order of draws must not depend on the compiler's
    // order of evaluating arguments.
    const Rgb c = StarColour(rng);
    const double s = 0.18 + 0.2 * rng.Unit();
    AddLight(tile, x, y, c, s);
  }
  // Middle stars: a 2x2 point so that half-pixel scrolling keeps them steady.
  for (int i = 0; i < 160; ++i) {
    const int x = rng.Range(0, kScreenWidth - 2), y = rng.Range(0, kScreenHeight - 1);
    const Rgb c = StarColour(rng);
    const double s = 0.4 + 0.3 * rng.Unit();
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) AddLight(tile, x + dx, y + dy, c, s);
  }
  // Near stars: a bright core with four fading spikes.
  for (int i = 0; i < 22; ++i) {
    const int x = rng.Range(6, kScreenWidth - 8), y = rng.Range(0, kScreenHeight - 1);
    const Rgb c = StarColour(rng);
    const int arm = rng.Range(3, 6);
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) AddLight(tile, x + dx, y + dy, c, 1.0);
    for (int d = 1; d <= arm; ++d) {
      const double s = 0.75 * (1 - static_cast<double>(d) / (arm + 1));
      for (int w = 0; w < 2; ++w) {
        AddLight(tile, x - d, y + w, c, s);
        AddLight(tile, x + 1 + d, y + w, c, s);
        AddLight(tile, x + w, y - d, c, s);
        AddLight(tile, x + w, y + 1 + d, c, s);
      }
    }
    // A faint halo around the core.
    for (int dy = -1; dy <= 2; ++dy)
      for (int dx = -1; dx <= 2; ++dx)
        if ((dx == -1 || dx == 2) && (dy == -1 || dy == 2)) AddLight(tile, x + dx, y + dy, c, 0.25);
  }
}

}  // namespace

Canvas MakeBackground() {
  Canvas tile(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) tile.Set(x, y, Sky(x, y));
  DrawStars(tile);

  Canvas out(kScreenWidth, kBackdropCellHeight);
  out.Paste(tile, 0, 0);
  out.Paste(tile, 0, kScreenHeight);
  return out;
}

}  // namespace assetgen
