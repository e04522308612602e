// Any bytes as a PNG picture, decoded and cut into frames with masking and the
// transparent-colour fill: either refused with a reason, or frames whose bytes
// and drawn rectangles fit inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "actors/assets.h"
#include "platform/image/frame_set.h"
#include "platform/image/png_picture.h"

namespace {

void CheckCut(const sixshot::image::Picture& picture, int cell_width, int cell_height, int first,
              int count) {
  using namespace sixshot::image;
  const FrameSetResult r = CutFrames(picture, {cell_width, cell_height, first, count}, MaskRule{});
  if (!r.ok()) return;
  const FrameSet& f = r.frames;
  if (f.frame_count != count || f.rgba.size() != f.FrameBytes() * size_t(count)) std::abort();
  if (f.rects.size() != size_t(count)) std::abort();
  for (const std::vector<DrawnRect>& frame : f.rects) {
    for (const DrawnRect& b : frame) {
      if (b.right <= b.left || b.bottom <= b.top) std::abort();
      if (b.left < 0 || b.top < 0 || b.right > f.frame_width || b.bottom > f.frame_height) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sixshot::image;
  const PictureResult r = DecodePng(std::span<const uint8_t>(data, size));
  if (!r.ok()) {
    if (r.error.empty()) std::abort();
    return 0;
  }
  const Picture& p = r.picture;
  if (p.width < 1 || p.height < 1 || p.width > kMaxSide || p.height > kMaxSide) std::abort();
  if (p.rgba.size() != size_t(p.width) * size_t(p.height) * 4) std::abort();
  // The game's two cuttings, then one that fits this picture in three frames.
  CheckCut(p, sixshot::sprite::kCellSize, sixshot::sprite::kCellSize, 0, sixshot::sprite::kFrames);
  CheckCut(p, sixshot::backdrop::kCellWidth, sixshot::backdrop::kCellHeight, 0,
           sixshot::backdrop::kFrames);
  if (p.width >= 3) CheckCut(p, p.width / 3, p.height, 0, 3);
  return 0;
}
