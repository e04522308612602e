// A picture being drawn: RGB pixels with a separate "opaque" flag, written out
// with the mask colour wherever a pixel was never painted.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kMaskColour{255, 0, 255};

Rgb MakeRgb(double r, double g, double b);  // clamps each channel to 0..255
Rgb Mix(Rgb a, Rgb b, double t);            // t 0 gives a, 1 gives b
Rgb Scale(Rgb c, double k);

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void Set(int x, int y, Rgb c);  // ignores points outside
  void Clear(int x, int y);       // makes a pixel transparent again
  Rgb Get(int x, int y) const { return pixels_[Index(x, y)]; }
  bool Opaque(int x, int y) const { return Inside(x, y) && opaque_[Index(x, y)]; }

  // Copies every opaque pixel of src to (dx, dy) + its position.
  void Paste(const Canvas& src, int dx, int dy);

  // Row-major RGB bytes; transparent pixels carry the mask colour, and an opaque
  // pixel that happens to equal it is nudged by one step so it still shows.
  std::vector<std::uint8_t> ToRgbBytes() const;

 private:
  int Index(int x, int y) const { return y * width_ + x; }
  int width_, height_;
  std::vector<Rgb> pixels_;
  std::vector<bool> opaque_;
};

}  // namespace assetgen
