/*
 * Cuts a decoded picture into equal frames, laid end to end in one buffer, and prepares each frame
 * for drawing. CutFrames checks the request with CellError. For each frame it then copies the cell
 * (CopyCell may rewrite alpha from the key colour), fills colours under alpha 0 and records the
 * rectangles worth drawing. These steps must run in that order, because the fill and the
 * rectangles both read the alpha that the copy writes.
 */
#include "platform/image/frame_set.h"

#include <algorithm>
#include <cstring>

namespace sixshot::image {
namespace {

constexpr uint8_t kOpaque = 255;
constexpr uint8_t kTransparent = 0;

// Only whole cells count, and the sum is taken in 64 bits so that first_cell plus cell_count
// cannot wrap. A 100x64 picture in 32x32 cells has 3 columns and 2 rows, so 6 cells; first_cell 4
// with cell_count 3 needs 7 and is refused.
std::string CellError(const Picture& picture, const CutRequest& request) {
  if (request.cell_width < 1 || request.cell_height < 1) return "cell size must be positive";
  if (request.first_cell < 0 || request.cell_count < 1) return "no cells asked for";
  const int64_t columns = picture.width / request.cell_width;
  const int64_t rows = picture.height / request.cell_height;
  const int64_t needed = int64_t{request.first_cell} + request.cell_count;
  if (columns * rows < needed) {
    return "too few cells (" + std::to_string(columns * rows) + " of " +
           std::to_string(request.cell_width) + "x" + std::to_string(request.cell_height) +
           ", needs " + std::to_string(needed) + ")";
  }
  return {};
}

void CopyCell(const Picture& picture, int column, int row, const CutRequest& request,
              const MaskRule& mask, uint8_t* out) {
  // A picture with alpha of its own keeps that alpha as copied; a keyed picture has its alpha
  // rewritten from the RGB compare alone.
  const bool keyed = mask.masked && !picture.has_alpha;
  const size_t row_bytes = size_t(request.cell_width) * 4;
  for (int y = 0; y < request.cell_height; ++y) {
    const size_t source_y = size_t(row) * request.cell_height + y;
    const size_t source_x = size_t(column) * request.cell_width;
    // With 32x32 cells, cell (2, 1) starts at source pixel (64, 32), and each of its rows is one
    // contiguous memcpy of cell_width pixels.
    const uint8_t* source = picture.rgba.data() + (source_y * picture.width + source_x) * 4;
    uint8_t* target = out + size_t(y) * row_bytes;
    std::memcpy(target, source, row_bytes);
    if (!keyed) continue;
    for (int x = 0; x < request.cell_width; ++x) {
      uint8_t* pixel = target + size_t(x) * 4;
      const bool key = pixel[0] == mask.red && pixel[1] == mask.green && pixel[2] == mask.blue;
      pixel[3] = key ? kTransparent : kOpaque;
    }
  }
}

}  // namespace

FrameSetResult CutFrames(const Picture& picture, const CutRequest& request, const MaskRule& mask) {
  FrameSetResult result;
  result.error = CellError(picture, request);
  if (!result.ok()) return result;

  FrameSet& frames = result.frames;
  frames.frame_width = request.cell_width;
  frames.frame_height = request.cell_height;
  frames.frame_count = request.cell_count;
  frames.rgba.resize(frames.FrameBytes() * size_t(request.cell_count));
  frames.rects.resize(size_t(request.cell_count));
  const int columns = picture.width / request.cell_width;
  for (int k = 0; k < request.cell_count; ++k) {
    const int cell = request.first_cell + k;
    uint8_t* frame = frames.rgba.data() + frames.FrameBytes() * size_t(k);
    // Cells are numbered row by row: with 3 columns, cell 4 is column 1, row 1.
    CopyCell(picture, cell % columns, cell / columns, request, mask, frame);
    FillTransparentColours(frame, frames.frame_width, frames.frame_height);
    frames.rects[size_t(k)] = FindDrawnRects(frame, frames.frame_width, frames.frame_height);
  }
  return result;
}

void FillTransparentColours(uint8_t* rgba, int width, int height) {
  // Only pixels of alpha 0 change and only pixels with alpha are read, so the
  // fill can work in place.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = rgba + (size_t(y) * width + x) * 4;
      if (pixel[3] != kTransparent) continue;
      // Opaque neighbours with red 200 and 101 give a sum of 301 and a count of 2, so (301 + 1) /
      // 2 = 151: halves round up, and alpha stays 0.
      int sum[3] = {0, 0, 0};
      int count = 0;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
          const uint8_t* neighbour = rgba + (size_t(ny) * width + nx) * 4;
          if (neighbour[3] == kTransparent) continue;
          for (int c = 0; c < 3; ++c) sum[c] += neighbour[c];
          ++count;
        }
      }
      for (int c = 0; c < 3; ++c) {
        pixel[c] = count == 0 ? uint8_t{0} : static_cast<uint8_t>((sum[c] + count / 2) / count);
      }
    }
  }
}

DrawnBounds FindDrawnBounds(const uint8_t* rgba, int width, int height, int margin) {
  // The bounds start inverted so that any drawn pixel narrows them; right stays -1 only when no
  // pixel has alpha above 0.
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgba[(size_t(y) * width + x) * 4 + 3] == kTransparent) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // In a frame 10 wide whose drawn pixels span x 0..3, margin 1 gives left max(-1, 0) = 0 and
  // right min(5, 10) = 5.
  if (right < 0) return DrawnBounds{};
  // A bilinear sample takes the two texels around it on each axis, so a pixel
  // next to the visible ones can still be drawn.
  return DrawnBounds{std::max(left - margin, 0), std::max(top - margin, 0),
                     std::min(right + 1 + margin, width), std::min(bottom + 1 + margin, height)};
}

}  // namespace sixshot::image
