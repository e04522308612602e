/*
 * Rasterises shapes into Mask bitmaps by testing each pixel's centre, combines and moves masks,
 * and paints canvas pixels through a mask. A shape is built as a Mask, refined with Union,
 * Subtract, Grown or Shifted, then passed to PaintBevel, PaintWith or PaintSolid. OpaqueMask and
 * Outline go the other way, reading a canvas's opaque pixels back into a mask. The in-place Mask
 * operations return *this so calls chain, while Grown and Shifted return new masks.
 */
#include "assetgen/shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Scanline fill with the even-odd rule: each row's centre line is crossed with every edge,
// including the closing edge from the last point back to the first. The crossings are sorted, and
// pixels whose centres lie between the 1st and 2nd, 3rd and 4th and so on are set. The half-open
// test on edge ends counts a shared vertex once and never counts horizontal edges.
Mask& Mask::Polygon(const std::vector<Point>& points) {
  const size_t n = points.size();
  for (int y = 0; y < height_; ++y) {
    const double py = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < n; ++i) {
      const Point a = points[i];
      const Point b = points[(i + 1) % n];
      if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py))
        crossings.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = 0; x < width_; ++x) {
        const double px = x + 0.5;
        if (px >= crossings[i] && px < crossings[i + 1]) Put(x, y, true);
      }
  }
  return *this;
}

Mask& Mask::MirroredPolygon(const std::vector<Point>& left_half, double axis_x) {
  std::vector<Point> all = left_half;
  // Appends the left half reflected about x = axis_x in reverse order, so the outline stays one
  // continuous loop; e.g. with axis 32, a point (10, 5) gains a partner at (54, 5).
  for (auto it = left_half.rbegin(); it != left_half.rend(); ++it)
    all.push_back({2 * axis_x - it->x, it->y});
  return Polygon(all);
}

Mask& Mask::Ellipse(double cx, double cy, double rx, double ry) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Put(x, y, true);
    }
  return *this;
}

Mask& Mask::Rect(int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) Put(x, y, true);
  return *this;
}

Mask& Mask::Union(const Mask& other) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (other.At(x, y)) Put(x, y, true);
  return *this;
}

Mask& Mask::Subtract(const Mask& other) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (other.At(x, y)) Put(x, y, false);
  return *this;
}

Mask Mask::Grown(int radius) const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (!At(x, y)) continue;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
          if (dx * dx + dy * dy <= radius * radius + radius) out.Put(x + dx, y + dy, true);
    }
  return out;
}

Mask Mask::Shifted(int dx, int dy) const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (At(x, y)) out.Put(x + dx, y + dy, true);
  return out;
}

// Each pixel checks distance 1, then 2 and so on up to band. At each distance a gap to the left or
// above makes it light; otherwise a gap to the right or below makes it dark. Light wins at equal
// distance, so a one-pixel-wide strip comes out light.
void PaintBevel(Canvas& canvas, const Mask& mask, Rgb base, Rgb light, Rgb dark, int band) {
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (!mask.At(x, y)) continue;
      Rgb c = base;
      for (int d = 1; d <= band; ++d) {
        if (!mask.At(x - d, y) || !mask.At(x, y - d)) {
          c = light;
          break;
        }
        if (!mask.At(x + d, y) || !mask.At(x, y + d)) {
          c = dark;
          break;
        }
      }
      canvas.Set(x, y, c);
    }
}

void PaintWith(Canvas& canvas, const Mask& mask, const std::function<Rgb(int, int)>& colour) {
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask.At(x, y)) canvas.Set(x, y, colour(x, y));
}

void PaintSolid(Canvas& canvas, const Mask& mask, Rgb colour) {
  PaintWith(canvas, mask, [colour](int, int) { return colour; });
}

Mask OpaqueMask(const Canvas& canvas) {
  Mask m(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.Opaque(x, y)) m.Put(x, y, true);
  return m;
}

void Outline(Canvas& canvas, Rgb colour) {
  // The mask is taken before painting, so new outline pixels never count as body and the outline
  // stays one pixel thick.
  const Mask body = OpaqueMask(canvas);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      if (body.At(x, y)) continue;
      // Only the four edge neighbours count, so pixels that touch the shape only at a corner stay
      // unpainted.
      if (body.At(x - 1, y) || body.At(x + 1, y) || body.At(x, y - 1) || body.At(x, y + 1))
        canvas.Set(x, y, colour);
    }
}

}  // namespace assetgen
