// Smooth value noise over a lattice, optionally periodic, for nebulae and smoke.
#pragma once

#include <cmath>
#include <cstdint>

#include "assetgen/rng.h"

namespace assetgen {

// Noise in [0, 1] at (x, y) in lattice units. A period above 0 wraps that axis, so the
// pattern tiles seamlessly every `period` lattice cells.
inline double ValueNoise(std::uint64_t seed, double x, double y, int period_x = 0,
                         int period_y = 0) {
  const double fx = std::floor(x), fy = std::floor(y);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto wrap = [](int v, int period) { return period > 0 ? ((v % period) + period) % period : v; };
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int xa = wrap(x0, period_x), xb = wrap(x0 + 1, period_x);
  const int ya = wrap(y0, period_y), yb = wrap(y0 + 1, period_y);
  const double a = LatticeValue(seed, xa, ya), b = LatticeValue(seed, xb, ya);
  const double c = LatticeValue(seed, xa, yb), d = LatticeValue(seed, xb, yb);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Sum of octaves, each twice as fine and half as strong; periods double with them.
inline double Fbm(std::uint64_t seed, double x, double y, int octaves, int period_x = 0,
                  int period_y = 0) {
  double sum = 0, weight = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * ValueNoise(seed + i * 7919, x, y, period_x, period_y);
    total += weight;
    x *= 2;
    y *= 2;
    period_x *= 2;
    period_y *= 2;
    weight *= 0.5;
  }
  return sum / total;
}

}  // namespace assetgen
