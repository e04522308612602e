// The explosion, frame 18 (the first, a white-hot flash) down to frame 8 (the last,
// thin grey smoke). Every frame is centred on (16, 16) and stays in the 32x32 around it.
#include <algorithm>
#include <cmath>

#include "assetgen/noise.h"
#include "assetgen/sprite_cells.h"

namespace assetgen {

namespace {

constexpr std::uint64_t kFireSeed = 0x66697265ull;
constexpr std::uint64_t kSmokeSeed = 0x736D6F6Bull;
constexpr double kCentre = 16.0;
constexpr double kMaxRadius = 15.0;
constexpr double kNoiseCell = 4.0;  // noise lattice in pixels: no speckle smaller than this

struct Band {
  double above;
  Rgb colour;
};

// From the hottest to the coolest; shading is by flat bands since drawing does not blend.
constexpr Band kFlame[] = {
    {0.88, {255, 255, 236}}, {0.74, {255, 240, 150}}, {0.60, {255, 204, 64}},
    {0.46, {250, 146, 34}},  {0.34, {222, 80, 22}},   {0.24, {150, 44, 20}},
    {0.15, {96, 64, 54}},
};

Rgb FlameColour(double heat, double age) {
  for (const Band& b : kFlame)
    if (heat > b.above) return b.colour;
  // Smoke, greying and darkening toward the background as it thins.
  const double fade = std::clamp((age - 0.5) / 0.5, 0.0, 1.0);
  return Mix(Rgb{84, 80, 86}, Rgb{44, 44, 52}, fade);
}

}  // namespace

Canvas MakeExplosion(int frame) {
  Canvas c(kCellSize, kCellSize);
  const double age =
      (kLastExplosionFrame - frame) / double(kLastExplosionFrame - kFirstExplosionFrame);
  const double radius = 8.0 + (kMaxRadius - 8.0) * std::pow(std::min(1.0, age / 0.45), 0.6);
  const double cooling = std::pow(1.0 - age, 1.3);
  // The fire boils: the noise drifts a little from frame to frame.
  const double drift = age * 3.0;

  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = std::hypot(px - kCentre, py - kCentre);
      const double n = ValueNoise(kFireSeed, px / kNoiseCell + drift, py / kNoiseCell - drift);
      if (d > kMaxRadius + 0.5 || d / radius + 0.3 * (n - 0.5) >= 1.0) continue;
      if (age > 0.45) {
        // The cloud breaks up into puffs as it thins out.
        const double s = ValueNoise(kSmokeSeed, px / 5.0, py / 5.0 + drift * 0.5);
        if (s < (age - 0.45) * 1.05) continue;
      }
      const double heat = cooling * (0.55 + 0.6 * (1.0 - d / radius)) + 0.18 * (n - 0.5);
      c.Set(x, y, FlameColour(heat, age));
    }

  // Drop lone pixels, which would only shimmer when filtered.
  Canvas cleaned(kCellSize, kCellSize);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (!c.Opaque(x, y)) continue;
      const int neighbours =
          c.Opaque(x - 1, y) + c.Opaque(x + 1, y) + c.Opaque(x, y - 1) + c.Opaque(x, y + 1);
      if (neighbours >= 2) cleaned.Set(x, y, c.Get(x, y));
    }
  return cleaned;
}

}  // namespace assetgen
