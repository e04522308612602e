// Filled shapes as masks, and the ways to paint a mask onto a canvas with solid
// shading: drawing is masked and filtered in the game, so every shape is shaded
// with bands of flat colour rather than with soft edges or single-pixel noise.
#pragma once

#include <functional>
#include <vector>

#include "assetgen/canvas.h"

namespace assetgen {

struct Point {
  double x, y;
};

class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), bits_(width * height, false) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[y * width_ + x];
  }
  void Put(int x, int y, bool on) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[y * width_ + x] = on;
  }

  // Shapes are sampled at pixel centres (x + 0.5, y + 0.5).
  Mask& Polygon(const std::vector<Point>& points);
  Mask& MirroredPolygon(const std::vector<Point>& left_half, double axis_x);
  Mask& Ellipse(double cx, double cy, double rx, double ry);
  Mask& Rect(int x, int y, int w, int h);
  Mask& Union(const Mask& other);
  Mask& Subtract(const Mask& other);
  Mask Grown(int radius) const;  // every pixel within radius (round) of the shape
  Mask Shifted(int dx, int dy) const;

 private:
  int width_, height_;
  std::vector<bool> bits_;
};

// Paints the mask in `base`, with a `light` band on edges that face up-left and a
// `dark` band on edges that face down-right, each `band` pixels wide.
void PaintBevel(Canvas& canvas, const Mask& mask, Rgb base, Rgb light, Rgb dark, int band = 1);

// Paints every pixel of the mask with the colour the function gives for it.
void PaintWith(Canvas& canvas, const Mask& mask, const std::function<Rgb(int, int)>& colour);

void PaintSolid(Canvas& canvas, const Mask& mask, Rgb colour);

// Gives every opaque pixel's transparent neighbours (4-connected) the outline colour.
void Outline(Canvas& canvas, Rgb colour);

// The canvas's opaque pixels as a mask.
Mask OpaqueMask(const Canvas& canvas);

}  // namespace assetgen
