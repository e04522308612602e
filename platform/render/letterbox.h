// Where the 640x480 canvas goes in a window or screen of any size: as large as
// fits with its aspect kept, centred, the rest left black.
#pragma once

#include <cstdint>

namespace sixshot::render {

struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

inline Viewport FitCanvas(int canvas_width, int canvas_height, int out_width, int out_height) {
  if (canvas_width < 1 || canvas_height < 1 || out_width < 1 || out_height < 1) return {};
  Viewport v;
  // Compare out_w / out_h with canvas_w / canvas_h without division.
  if (int64_t{out_width} * canvas_height <= int64_t{out_height} * canvas_width) {
    v.width = out_width;
    v.height = int((int64_t{out_width} * canvas_height + canvas_width / 2) / canvas_width);
  } else {
    v.height = out_height;
    v.width = int((int64_t{out_height} * canvas_width + canvas_height / 2) / canvas_height);
  }
  v.x = (out_width - v.width) / 2;
  v.y = (out_height - v.height) / 2;
  return v;
}

}  // namespace sixshot::render
