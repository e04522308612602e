// The images the game draws with, and the built-in font: each image's frames
// live in one texture of the renderer, with the drawn parts of every frame, and
// draws go to the renderer under the current tint and scale. The mask colour
// is read when a picture is loaded. No window system here: any platform that
// brings an OpenGL context can keep its images in a bank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/frame_set.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"

namespace sixshot::render {

class ImageBank {
 public:
  explicit ImageBank(Renderer& renderer) : renderer_(renderer) {}
  ImageBank(const ImageBank&) = delete;
  ImageBank& operator=(const ImageBank&) = delete;

  // The renderer was just created in a new context: makes the font's texture
  // and sets the tint and scale back to none. Returns an error message, or an
  // empty string on success.
  std::string Open();
  // The context is about to go with every texture: images loaded so far stay
  // handed out but draw nothing, and no image loads until the next Open.
  void Close();
  // Keeps every image's frames after making its texture, for Restore: for a
  // context that may be taken away.
  void KeepFrames() { keep_frames_ = true; }
  // The renderer was made anew in a context that lost everything: makes the
  // font and every image's texture again (from the frames kept), with the
  // tint and scale as they were. Returns an error message, or an empty string.
  std::string Restore();

  void Draw(Image image, float x, float y, int frame);
  // One glyph a character, advancing by a glyph's scaled width; a character
  // without a glyph draws nothing and takes no room.
  void DrawText(std::string_view text, float x, float y);
  // Text over the shown picture (Renderer::AddOverlayQuad), in output pixels,
  // each glyph pixel `scale` pixels square, in the given colour: the
  // platform's own words, never part of the game's picture. The tint and
  // scale the game set stay as they were.
  void DrawOverlayText(std::string_view text, float x, float y, float scale, int red, int green,
                       int blue);
  // A box of one colour over the shown picture, in output pixels (behind
  // overlay text drawn after it).
  void DrawOverlayBox(float x, float y, float width, float height, int red, int green, int blue);
  void SetTint(int red, int green, int blue);
  void SetScale(float scale_x, float scale_y);
  void SetMaskColour(int red, int green, int blue);

  // Reads a PNG picture and cuts it into frames (options as LoadFrameImage
  // takes them). On failure returns no image and sets error.
  Image Load(const std::string& path, int cell_width, int cell_height, int first_cell,
             int cell_count, int options, std::string& error);
  // Makes an image of frames already in memory.
  Image Create(const image::FrameSet& frames, bool filtered, std::string& error);

 private:
  struct ImageRecord {
    GLuint texture = 0;  // 0 once its context has closed
    int frame_width = 0;
    int frame_height = 0;
    bool filtered = false;
    std::vector<std::vector<image::DrawnRect>> rects;  // per frame
    image::FrameSet frames;                            // kept for Restore, or empty
  };

  // Makes the font's texture in the renderer's context.
  std::string MakeFont();
  void AddFrame(const ImageRecord& record, float x, float y, int frame);

  Renderer& renderer_;
  bool open_ = false;
  bool keep_frames_ = false;
  bool overlay_ = false;             // frames go over the shown picture
  std::vector<ImageRecord> images_;  // handle n is images_[n - 1]
  ImageRecord font_;
  uint8_t tint_[4] = {255, 255, 255, 255};
  float scale_x_ = 1.0f;
  float scale_y_ = 1.0f;
  int mask_[3] = {255, 0, 255};
};

}  // namespace sixshot::render
