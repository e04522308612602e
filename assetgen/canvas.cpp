/*
 * Colour helpers turn double channels into clamped bytes, and Canvas keeps one colour and one
 * opaque flag per pixel in matching row-major vectors. Set, Clear and Paste change both together
 * and ignore points outside the canvas. ToRgbBytes flattens the result, marking transparent pixels
 * with the mask colour.
 */
#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
std::uint8_t Channel(double v) {
  // Rounds first, then clamps: -3.6 gives 0, 127.5 gives 128 and 300.2 gives 255.
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0l, 255l));
}
}  // namespace

Rgb MakeRgb(double r, double g, double b) {
  return {Channel(r), Channel(g), Channel(b)};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return MakeRgb(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
}

Rgb Scale(Rgb c, double k) {
  return MakeRgb(c.r * k, c.g * k, c.b * k);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, kMaskColour),
      opaque_(static_cast<size_t>(width) * height, false) {}

void Canvas::Set(int x, int y, Rgb c) {
  if (!Inside(x, y)) return;
  pixels_[Index(x, y)] = c;
  opaque_[Index(x, y)] = true;
}

void Canvas::Clear(int x, int y) {
  if (!Inside(x, y)) return;
  pixels_[Index(x, y)] = kMaskColour;
  opaque_[Index(x, y)] = false;
}

// Transparent source pixels are skipped, and Set drops any that land outside, so negative or large
// offsets are allowed.
void Canvas::Paste(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      if (src.Opaque(x, y)) Set(x + dx, y + dy, src.Get(x, y));
}

std::vector<std::uint8_t> Canvas::ToRgbBytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 3);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    Rgb c = opaque_[i] ? pixels_[i] : kMaskColour;
    // An opaque (255, 0, 255) becomes (254, 0, 255), so it is not read as transparent.
    if (opaque_[i] && c == kMaskColour) c.r = 254;
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
  }
  return out;
}

}  // namespace assetgen
