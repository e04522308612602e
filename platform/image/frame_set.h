// Cutting a picture into equal image frames: the masking of pictures without
// alpha, the colour fill of transparent pixels, and the part of each frame that
// can ever be drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/png_picture.h"

namespace sixshot::image {

struct CutRequest {
  int cell_width = 0;
  int cell_height = 0;
  int first_cell = 0;
  int cell_count = 0;
};

// A picture without alpha of its own gets its alpha from the key colour when
// masked: exactly that colour is transparent, everything else opaque.
struct MaskRule {
  bool masked = true;
  int red = 255;
  int green = 0;
  int blue = 255;
};

// The rectangle of a frame, in its pixels, outside of which a bilinear sample
// never reaches alpha 0.5: the pixels with any alpha, one pixel wider all round,
// kept inside the frame. Empty when the frame has no such pixel.
struct DrawnBounds {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

// A part of a frame to draw as one quad. Solid when every sample in it is
// drawn, so it needs no per-pixel test.
struct DrawnRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool solid = false;
  friend bool operator==(const DrawnRect&, const DrawnRect&) = default;
};

struct FrameSet {
  int frame_width = 0;
  int frame_height = 0;
  int frame_count = 0;
  std::vector<uint8_t> rgba;  // the frames one after another, each row by row
  // The parts of each frame to draw: together they cover every pixel a
  // bilinear draw of the whole frame could change, and little else.
  std::vector<std::vector<DrawnRect>> rects;

  size_t FrameBytes() const { return size_t(frame_width) * size_t(frame_height) * 4; }
  const uint8_t* Frame(int k) const { return rgba.data() + FrameBytes() * size_t(k); }
};

struct FrameSetResult {
  FrameSet frames;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Columns and rows are whole cells (integer division, leftovers ignored); cell n
// is at column n % columns, row n / columns; frame k is cell first_cell + k.
// Too few cells gives an error and no frames.
FrameSetResult CutFrames(const Picture& picture, const CutRequest& request, const MaskRule& mask);

// Gives every pixel of alpha 0 the mean colour of its neighbours (of eight)
// with alpha above 0, or black when it has none, so that filtering never
// brings the colour of hidden pixels into the edges of what is drawn.
void FillTransparentColours(uint8_t* rgba, int width, int height);

// margin is the widening all round: 1 for bilinear sampling, 0 for nearest.
DrawnBounds FindDrawnBounds(const uint8_t* rgba, int width, int height, int margin = 1);
// Small frames are one rectangle (their drawn bounds); large ones, such as
// full-screen layers with holes, are cut into bands of runs of columns with
// alpha, each widened by the margin, so that their holes are not filled over.
std::vector<DrawnRect> FindDrawnRects(const uint8_t* rgba, int width, int height, int margin = 1);

}  // namespace sixshot::image
