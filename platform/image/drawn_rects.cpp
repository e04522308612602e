#include <algorithm>

#include "platform/image/frame_set.h"

namespace sixshot::image {
namespace {

// Frames up to this size in each direction are drawn as one rectangle.
constexpr int kSmallFrame = 64;
constexpr int kBandHeight = 16;
constexpr uint8_t kHalfAlpha = 128;

struct Frame {
  const uint8_t* rgba;
  int width, height;
  uint8_t Alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
};

// Every sample taken inside the rectangle reads only texels of alpha one half
// or more: the texels under it and one beyond, kept inside the frame.
bool SolidAround(const Frame& f, const DrawnRect& r) {
  for (int y = std::max(r.top - 1, 0); y < std::min(r.bottom + 1, f.height); ++y) {
    for (int x = std::max(r.left - 1, 0); x < std::min(r.right + 1, f.width); ++x) {
      if (f.Alpha(x, y) < kHalfAlpha) return false;
    }
  }
  return true;
}

// The runs of columns of one band that hold alpha, each widened by the margin.
void AddBandRects(const Frame& f, int top, int bottom, int margin, std::vector<DrawnRect>& out) {
  int x = 0;
  while (x < f.width) {
    const auto column_has_alpha = [&](int cx) {
      for (int y = top; y < bottom; ++y) {
        if (f.Alpha(cx, y) != 0) return true;
      }
      return false;
    };
    while (x < f.width && !column_has_alpha(x)) ++x;
    if (x == f.width) break;
    const int run_left = x;
    // Columns without alpha no wider than two margins join the run: the
    // widened runs would meet anyway.
    int run_right = x;
    while (x < f.width && x - run_right <= 2 * margin) {
      if (column_has_alpha(x)) run_right = x + 1;
      ++x;
    }
    int first_row = bottom, last_row = top - 1;
    for (int y = top; y < bottom; ++y) {
      for (int cx = run_left; cx < run_right; ++cx) {
        if (f.Alpha(cx, y) == 0) continue;
        first_row = std::min(first_row, y);
        last_row = std::max(last_row, y);
        break;
      }
    }
    DrawnRect r{std::max(run_left - margin, 0), std::max(first_row - margin, 0),
                std::min(run_right + margin, f.width), std::min(last_row + 1 + margin, f.height)};
    r.solid = SolidAround(f, r);
    out.push_back(r);
    x = run_right;
  }
}

}  // namespace

std::vector<DrawnRect> FindDrawnRects(const uint8_t* rgba, int width, int height, int margin) {
  std::vector<DrawnRect> rects;
  const Frame f{rgba, width, height};
  if (width <= kSmallFrame && height <= kSmallFrame) {
    const DrawnBounds b = FindDrawnBounds(rgba, width, height, margin);
    if (!b.empty()) {
      DrawnRect r{b.left, b.top, b.right, b.bottom};
      r.solid = SolidAround(f, r);
      rects.push_back(r);
    }
    return rects;
  }
  std::vector<DrawnRect> band;
  for (int top = 0; top < height; top += kBandHeight) {
    band.clear();
    AddBandRects(f, top, std::min(top + kBandHeight, height), margin, band);
    for (const DrawnRect& r : band) {
      // A band that continues the one above it, column for column, extends it.
      auto above = std::find_if(rects.begin(), rects.end(), [&](const DrawnRect& a) {
        return a.left == r.left && a.right == r.right && a.solid == r.solid && a.bottom >= r.top &&
               a.bottom <= r.bottom;
      });
      if (above != rects.end()) {
        above->bottom = r.bottom;
      } else {
        rects.push_back(r);
      }
    }
  }
  return rects;
}

}  // namespace sixshot::image
