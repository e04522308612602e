// The drawing layer on OpenGL 3.3: every draw of a frame goes into a canvas of
// the game's size as a textured quad, batched per texture in the order made,
// and the canvas is scaled into the window with its aspect kept, or copied
// pixel for pixel where it shows at its own size. Quads wait until the canvas
// is shown or read, then go to the driver last made first, each in front of
// those made before it: pixels that a later quad covers are not shaded for the
// quads under it, and the picture is the one painted in order, as nothing is
// blended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/frame_set.h"
#include "platform/render/gl_api.h"
#include "platform/render/letterbox.h"
#include "platform/render/shaders.h"

namespace sixshot::render {

// One drawn frame: where it goes on the canvas, which part of which layer of
// the bound texture it shows, and the tint its colours are multiplied by.
struct Quad {
  float left, top, width, height;                              // canvas pixels
  float source_left, source_top, source_right, source_bottom;  // 0..1 of the frame
  float layer;
  uint8_t tint[4];
};

// A corner of a quad as the vertex shader takes it; z is its quad's depth.
struct QuadVertex {
  float x, y, z;
  float u, v, layer;
  uint8_t tint[4];
};
static_assert(sizeof(QuadVertex) == 28, "vertices are uploaded as they are");

// How a quad is sampled and tested: batches break where this changes.
struct QuadStyle {
  bool bilinear = false;
  bool solid = false;  // every sample is drawn: no per-pixel test
  friend bool operator==(QuadStyle, QuadStyle) = default;
};

class Renderer {
 public:
  // Needs a current context with the functions loaded, of the given dialect
  // (kDesktopGl: OpenGL 3.3). Returns an error message, or an empty string on
  // success.
  std::string Create(int canvas_width, int canvas_height, const GlDialect& dialect = kDesktopGl);
  // Frees every GL object, textures included; the context must still be current.
  void Destroy();
  // The context lost every object (a browser may take it away and give it back
  // empty): forgets them all without deleting them, before a new Create.
  void Forget();

  // The frames become the layers of one array texture. Returns 0 and sets
  // error when the driver cannot hold them.
  GLuint CreateFrameTexture(const image::FrameSet& frames, std::string& error);

  void AddQuad(GLuint texture, QuadStyle style, const Quad& quad);
  // A quad drawn over the picture when the canvas is next shown, in output
  // pixels, masked and unfiltered: for the platform's own text, outside what
  // the game draws (the canvas never holds it). Every overlay quad of a frame
  // takes its texture from the first.
  void AddOverlayQuad(GLuint texture, const Quad& quad);
  void ClearCanvas();
  // Draws what is pending and shows the canvas in an output of the given size.
  void ShowCanvas(int output_width, int output_height);

  // The canvas as it stands, row by row from the top, 4 bytes a pixel.
  std::vector<uint8_t> ReadCanvas();
  int draw_calls_last_shown() const { return draw_calls_last_shown_; }

 private:
  // Quads of one texture and style, made one after another.
  struct Batch {
    GLuint texture = 0;
    QuadStyle style;
    size_t first_vertex = 0;
    size_t vertex_count = 0;
  };

  // Draws the pending quads and forgets them.
  void Submit();
  // Copies the canvas pixel for pixel into the output's view of it.
  void CopyCanvas(const Viewport& view, int output_width, int output_height);
  // Draws the overlay quads into the output, in the order made, and forgets them.
  void DrawOverlay(int output_width, int output_height);

  int canvas_width_ = 0;
  int canvas_height_ = 0;
  GLuint masked_program_ = 0;
  GLuint solid_program_ = 0;
  GLuint copy_program_ = 0;
  GLint masked_canvas_size_ = -1;
  GLint copy_output_size_ = -1;
  GLuint samplers_[2] = {0, 0};  // nearest, bilinear
  GLuint vertex_array_ = 0;
  GLuint vertex_buffer_ = 0;
  GLuint index_buffer_ = 0;
  GLuint canvas_texture_ = 0;
  GLuint canvas_framebuffer_ = 0;
  std::vector<GLuint> textures_;
  GLuint canvas_depth_ = 0;
  std::vector<Batch> batches_;       // in the order made
  std::vector<QuadVertex> pending_;  // four a quad, in the order made
  std::vector<QuadVertex> upload_;   // the same, last made first
  GLuint overlay_texture_ = 0;
  std::vector<QuadVertex> overlay_;  // four a quad, in the order made
  int draw_calls_ = 0;
  int draw_calls_last_shown_ = 0;
};

}  // namespace sixshot::render
