/*
 * Keeps the game's images and the built-in font as array textures made by the renderer, and turns
 * each draw into one quad per drawn rectangle of the frame, under the current tint and scale. Load
 * and Create work only between Open and Close. Close zeroes every texture so draws skip those
 * images, and Restore remakes them only from frames kept after KeepFrames. Image handles count
 * from 1 into images_. Overlay drawing goes through the same quad path by setting overlay_ for one
 * call, then putting the game's tint and scale back.
 */
#include "platform/render/image_bank.h"

#include <algorithm>

#include "platform/image/png_picture.h"
#include "platform/render/font_glyphs.h"

namespace sixshot::render {
namespace {

// The error Load and Create give before Open or after Close.
constexpr const char* kNotOpen = "no display is open";

// Out-of-range channels are pinned, not wrapped: 300 gives 255 and -5 gives 0.
uint8_t ClampChannel(int value) {
  return uint8_t(std::clamp(value, 0, 255));
}

// Frame g is character kFirstGlyph + g. A set pixel is white in all four channels, and an unset
// pixel is zero in all four.
image::FrameSet FontFrames() {
  image::FrameSet frames;
  frames.frame_width = kGlyphWidth;
  frames.frame_height = kGlyphHeight;
  frames.frame_count = kGlyphCount;
  frames.rgba.resize(frames.FrameBytes() * kGlyphCount);
  for (int g = 0; g < kGlyphCount; ++g) {
    uint8_t* pixel = frames.rgba.data() + frames.FrameBytes() * size_t(g);
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < kGlyphWidth; ++x, pixel += 4) {
        const uint8_t value = GlyphPixel(kFirstGlyph + g, x, y) ? 255 : 0;
        pixel[0] = pixel[1] = pixel[2] = pixel[3] = value;
      }
    }
    // Sampled nearest, a glyph needs no margin around its set pixels.
    frames.rects.push_back(
        image::FindDrawnRects(frames.Frame(g), frames.frame_width, frames.frame_height, 0));
  }
  return frames;
}

}  // namespace

// If the texture fails, font_.texture becomes 0 and the renderer's error is returned, so the font
// draws nothing.
std::string ImageBank::MakeFont() {
  const image::FrameSet frames = FontFrames();
  std::string error;
  // Glyphs are never filtered: a scaled glyph shows whole-pixel blocks.
  font_.texture = renderer_.CreateFrameTexture(frames, error);
  if (font_.texture == 0) return error;
  font_.frame_width = frames.frame_width;
  font_.frame_height = frames.frame_height;
  font_.rects = frames.rects;
  return {};
}

// If the font fails, open_ stays false and every Load keeps failing. Only RGB is reset, because
// SetTint never changes tint_[3].
std::string ImageBank::Open() {
  const std::string error = MakeFont();
  if (!error.empty()) return error;
  tint_[0] = tint_[1] = tint_[2] = 255;
  scale_x_ = scale_y_ = 1.0f;
  open_ = true;
  return {};
}

// Records keep their rects and frames, so handed-out handles stay in range; a texture of 0 makes
// AddFrame skip them.
void ImageBank::Close() {
  for (ImageRecord& record : images_) record.texture = 0;
  font_ = ImageRecord{};
  open_ = false;
}

// After the first failure, error is no longer empty, so later records are not tried and stay at 0.
// A record without kept frames (frame_count 0) also stays blank.
std::string ImageBank::Restore() {
  std::string error = MakeFont();
  for (ImageRecord& record : images_) {
    record.texture = 0;  // its texture went with the context
    if (error.empty() && record.frames.frame_count > 0) {
      record.texture = renderer_.CreateFrameTexture(record.frames, error);
    }
  }
  return error;
}

void ImageBank::AddFrame(const ImageRecord& record, float x, float y, int frame) {
  if (record.texture == 0 || frame < 0 || size_t(frame) >= record.rects.size()) return;
  // Only the parts of the frame that can show are drawn; the picture is the
  // same as from the whole frame, at a fraction of the fill.
  const float fw = float(record.frame_width);
  const float fh = float(record.frame_height);
  for (const image::DrawnRect& r : record.rects[size_t(frame)]) {
    Quad quad{};
    // Example: a rect from (2,3) to (10,7) in a 16-wide frame, at scale 2 and x = 100, gives left
    // 104, width 16 and source_left 2/16 = 0.125.
    quad.left = x + float(r.left) * scale_x_;
    quad.top = y + float(r.top) * scale_y_;
    quad.width = float(r.right - r.left) * scale_x_;
    quad.height = float(r.bottom - r.top) * scale_y_;
    quad.source_left = float(r.left) / fw;
    quad.source_top = float(r.top) / fh;
    quad.source_right = float(r.right) / fw;
    quad.source_bottom = float(r.bottom) / fh;
    // The frame index picks the layer of the array texture, since each frame is one layer.
    quad.layer = float(frame);
    std::copy(tint_, tint_ + 4, quad.tint);
    // Overlay quads ignore filtered and solid.
    if (overlay_) {
      renderer_.AddOverlayQuad(record.texture, quad);
    } else {
      renderer_.AddQuad(record.texture, QuadStyle{record.filtered, r.solid}, quad);
    }
  }
}

void ImageBank::Draw(Image image, float x, float y, int frame) {
  // Handle n is images_[n - 1]; 0, negatives and handles past the last image draw nothing.
  if (image.handle < 1 || size_t(image.handle) > images_.size()) return;
  AddFrame(images_[size_t(image.handle) - 1], x, y, frame);
}

void ImageBank::DrawText(std::string_view text, float x, float y) {
  // Fixed pitch: for example, a glyph width of 8 at scale 2 moves 16 per character, whatever the
  // glyph's drawn part.
  const float advance = float(kGlyphWidth) * scale_x_;
  for (const char c : text) {
    // The cast through unsigned char makes bytes above 127 give 128–255 rather than negatives.
    const int code = static_cast<unsigned char>(c);
    if (!HasGlyph(code)) continue;  // draws nothing and takes no room
    AddFrame(font_, x, y, code - kFirstGlyph);
    x += advance;
  }
}

void ImageBank::DrawOverlayText(std::string_view text, float x, float y, float scale, int red,
                                int green, int blue) {
  // The whole tint and both scales are saved, because SetTint and SetScale below overwrite the
  // game's values.
  uint8_t tint[4];
  std::copy(tint_, tint_ + 4, tint);
  const float scale_x = scale_x_, scale_y = scale_y_;
  SetTint(red, green, blue);
  SetScale(scale, scale);
  overlay_ = true;
  DrawText(text, x, y);
  overlay_ = false;
  std::copy(tint, tint + 4, tint_);
  SetScale(scale_x, scale_y);
}

void ImageBank::DrawOverlayBox(float x, float y, float width, float height, int red, int green,
                               int blue) {
  // Before Open, after Close, or after a failed font, no box is drawn.
  if (font_.texture == 0) return;
  // Filled from one set pixel of the font, stretched: nearest sampling gives
  // every pixel of the box that one. (No glyph's drawn part is solid all
  // over, so the pixel is found in the glyphs themselves.)
  for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
    for (int py = 0; py < kGlyphHeight; ++py) {
      for (int px = 0; px < kGlyphWidth; ++px) {
        if (!GlyphPixel(code, px, py)) continue;
        const float fw = float(font_.frame_width), fh = float(font_.frame_height);
        Quad quad{};
        quad.left = x;
        quad.top = y;
        quad.width = width;
        quad.height = height;
        quad.source_left = (float(px) + 0.25f) / fw;
        quad.source_top = (float(py) + 0.25f) / fh;
        quad.source_right = (float(px) + 0.75f) / fw;
        quad.source_bottom = (float(py) + 0.75f) / fh;
        quad.layer = float(code - kFirstGlyph);
        // The colour goes straight into this quad, leaving tint_ as the game set it.
        quad.tint[0] = ClampChannel(red);
        quad.tint[1] = ClampChannel(green);
        quad.tint[2] = ClampChannel(blue);
        quad.tint[3] = 255;
        renderer_.AddOverlayQuad(font_.texture, quad);
        return;
      }
    }
  }
}

void ImageBank::SetTint(int red, int green, int blue) {
  tint_[0] = ClampChannel(red);
  tint_[1] = ClampChannel(green);
  tint_[2] = ClampChannel(blue);
}

void ImageBank::SetScale(float scale_x, float scale_y) {
  scale_x_ = scale_x;
  scale_y_ = scale_y;
}

// Stored unclamped and read only by later Load calls; images already loaded keep the mask they
// were cut with.
void ImageBank::SetMaskColour(int red, int green, int blue) {
  mask_[0] = red;
  mask_[1] = green;
  mask_[2] = blue;
}

Image ImageBank::Load(const std::string& path, int cell_width, int cell_height, int first_cell,
                      int cell_count, int options, std::string& error) {
  if (!open_) {
    error = kNotOpen;
    return Image{};
  }
  const image::PictureResult picture = image::ReadPngFile(path);
  if (!picture.ok()) {
    error = picture.error;
    return Image{};
  }
  const image::MaskRule mask{(options & kImageMasked) != 0, mask_[0], mask_[1], mask_[2]};
  const image::FrameSetResult frames = image::CutFrames(
      picture.picture, image::CutRequest{cell_width, cell_height, first_cell, cell_count}, mask);
  if (!frames.ok()) {
    error = frames.error;
    return Image{};
  }
  // The kImageFiltered bit picks bilinear sampling for every draw of this image.
  return Create(frames.frames, (options & kImageFiltered) != 0, error);
}

Image ImageBank::Create(const image::FrameSet& frames, bool filtered, std::string& error) {
  if (!open_) {
    error = kNotOpen;
    return Image{};
  }
  ImageRecord record;
  record.texture = renderer_.CreateFrameTexture(frames, error);
  // On failure no record is added, so handles stay consecutive.
  if (record.texture == 0) return Image{};
  record.frame_width = frames.frame_width;
  record.frame_height = frames.frame_height;
  record.filtered = filtered;
  record.rects = frames.rects;
  // Without KeepFrames, record.frames stays empty and Restore leaves this image blank.
  if (keep_frames_) record.frames = frames;
  images_.push_back(std::move(record));
  // The handle is the new size: the first image is 1.
  return Image{int32_t(images_.size())};
}

}  // namespace sixshot::render
