/*
 * Draws textured quads into an off-screen canvas of fixed size, then scales it into the window.
 * Create builds the shader program, an instance buffer that feeds one quad per instance, and the
 * canvas texture with its framebuffer, which stays bound for drawing. Frame textures are 2D arrays
 * with one layer per frame. AddQuad queues quads per texture and FlushBatch draws each queue in
 * one instanced call. ShowCanvas blits the canvas letterboxed to the window, and ReadCanvas
 * returns its pixels top row first.
 */
#include "platform/desktop/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/desktop/letterbox.h"
#include "platform/desktop/shaders.h"

namespace sixshot::desktop {
namespace {

// Large enough for a busy frame in one call per texture change.
constexpr size_t kMaxBatch = 8192;

// Compiles one shader stage. On failure it writes up to 511 characters of the driver's log into
// error, deletes the shader and returns 0, which callers treat as failure.
GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = gl::CreateShader(kind);
  gl::ShaderSource(shader, 1, &source, nullptr);
  gl::CompileShader(shader);
  GLint ok = GL_FALSE;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[512] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Builds the program from the two quad shaders. The shader objects are deleted once linking is
// tried, success or not: a linked program keeps what it needs.
GLuint LinkProgram(std::string& error) {
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kQuadVertexShader, error);
  if (vertex == 0) return 0;
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kQuadFragmentShader, error);
  if (fragment == 0) {
    gl::DeleteShader(vertex);
    return 0;
  }
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vertex);
  gl::AttachShader(program, fragment);
  gl::LinkProgram(program);
  gl::DeleteShader(vertex);
  gl::DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[512] = {};
    gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shaders do not link: ") + log;
    gl::DeleteProgram(program);
    return 0;
  }
  return program;
}

// Points one attribute at a field of Quad in the bound instance buffer, with the stride of a whole
// Quad. Divisor 1 advances it once per quad, not per vertex, so all four corners share it.
void InstanceAttribute(GLuint index, GLint size, GLenum type, GLboolean normalise, size_t offset) {
  gl::EnableVertexAttribArray(index);
  gl::VertexAttribPointer(index, size, type, normalise, sizeof(Quad),
                          reinterpret_cast<const void*>(offset));
  gl::VertexAttribDivisor(index, 1);
}

}  // namespace

std::string Renderer::Create(int canvas_width, int canvas_height) {
  canvas_width_ = canvas_width;
  canvas_height_ = canvas_height;
  std::string error;
  program_ = LinkProgram(error);
  if (program_ == 0) return error;
  gl::UseProgram(program_);
  // The sampler reads texture unit 0, the unit made active at the end of Create.
  gl::Uniform1i(gl::GetUniformLocation(program_, "frames"), 0);
  gl::Uniform2f(gl::GetUniformLocation(program_, "canvas_size"), float(canvas_width),
                float(canvas_height));

  gl::GenVertexArrays(1, &vertex_array_);
  gl::BindVertexArray(vertex_array_);
  gl::GenBuffers(1, &instance_buffer_);
  gl::BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  // Locations 0 to 3 match the vertex shader's dest, source, layer and tint; the tint's four bytes
  // arrive scaled to 0 to 1.
  InstanceAttribute(0, 4, GL_FLOAT, GL_FALSE, offsetof(Quad, left));
  InstanceAttribute(1, 4, GL_FLOAT, GL_FALSE, offsetof(Quad, source_left));
  InstanceAttribute(2, 1, GL_FLOAT, GL_FALSE, offsetof(Quad, layer));
  InstanceAttribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Quad, tint));

  gl::GenTextures(1, &canvas_texture_);
  gl::BindTexture(GL_TEXTURE_2D, canvas_texture_);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // No pixels are given here; ClearCanvas fills the canvas once its framebuffer is bound.
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, canvas_width, canvas_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  gl::GenFramebuffers(1, &canvas_framebuffer_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, canvas_framebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas_texture_, 0);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return "the drawing canvas cannot be created";
  }
  // The canvas framebuffer stays bound, so every later draw lands in the canvas until ShowCanvas.
  gl::Viewport(0, 0, canvas_width, canvas_height);
  gl::ActiveTexture(GL_TEXTURE0);
  batch_.reserve(kMaxBatch);
  ClearCanvas();
  return {};
}

// Deletes each object that exists and zeroes its name, so a second call deletes nothing twice.
void Renderer::Destroy() {
  batch_.clear();
  batch_texture_ = 0;
  if (!textures_.empty()) gl::DeleteTextures(GLsizei(textures_.size()), textures_.data());
  textures_.clear();
  if (canvas_framebuffer_ != 0) gl::DeleteFramebuffers(1, &canvas_framebuffer_);
  if (canvas_texture_ != 0) gl::DeleteTextures(1, &canvas_texture_);
  if (instance_buffer_ != 0) gl::DeleteBuffers(1, &instance_buffer_);
  if (vertex_array_ != 0) gl::DeleteVertexArrays(1, &vertex_array_);
  if (program_ != 0) gl::DeleteProgram(program_);
  canvas_framebuffer_ = canvas_texture_ = instance_buffer_ = vertex_array_ = program_ = 0;
}

GLuint Renderer::CreateFrameTexture(const image::FrameSet& frames, bool filtered,
                                    std::string& error) {
  // Refuses sizes the driver reports it cannot hold, before allocating anything.
  GLint max_size = 0, max_layers = 0;
  gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  gl::GetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &max_layers);
  if (frames.frame_width > max_size || frames.frame_height > max_size ||
      frames.frame_count > max_layers) {
    error = "frames too large or too many for the graphics driver";
    return 0;
  }
  // Queued quads are drawn now, before this texture's binding replaces theirs.
  FlushBatch();
  GLuint texture = 0;
  gl::GenTextures(1, &texture);
  gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture);
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, filter);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, filter);
  // Each frame is its own layer and clamps at its own edges: filtering never
  // reaches into a neighbouring cell.
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
  // Rows are read tightly packed, with no padding to four bytes.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // rgba holds frame_count frames back to back, each frame_width × frame_height pixels of four
  // bytes; layer n is frame n.
  gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, frames.frame_width, frames.frame_height,
                 frames.frame_count, 0, GL_RGBA, GL_UNSIGNED_BYTE, frames.rgba.data());
  if (gl::GetError() != GL_NO_ERROR) {
    gl::DeleteTextures(1, &texture);
    error = "the graphics driver cannot hold the frames";
    return 0;
  }
  textures_.push_back(texture);
  batch_texture_ = 0;  // the binding changed under the batch
  return texture;
}

// Quads with the same texture share one draw call; a new texture or a full batch of kMaxBatch
// draws the queue first. Textures A, A, B, A make three calls.
void Renderer::AddQuad(GLuint texture, const Quad& quad) {
  if (texture != batch_texture_ || batch_.size() == kMaxBatch) {
    FlushBatch();
    batch_texture_ = texture;
  }
  batch_.push_back(quad);
}

void Renderer::FlushBatch() {
  if (batch_.empty()) return;
  gl::BindTexture(GL_TEXTURE_2D_ARRAY, batch_texture_);
  // A fresh store each time lets the driver keep drawing from the last one.
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(Quad)), batch_.data(),
                 GL_STREAM_DRAW);
  // Four strip vertices per instance; the vertex shader turns gl_VertexID 0 to 3 into the quad's
  // corners.
  gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(batch_.size()));
  batch_.clear();
  ++draw_calls_;
}

// Drops queued quads undrawn and fills the bound framebuffer, the canvas between frames, with
// opaque black.
void Renderer::ClearCanvas() {
  batch_.clear();
  gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT);
}

void Renderer::ShowCanvas(int output_width, int output_height) {
  FlushBatch();
  const Viewport view = FitCanvas(canvas_width_, canvas_height_, output_width, output_height);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, output_width, output_height);
  gl::Clear(GL_COLOR_BUFFER_BIT);
  // The output's rows count from the bottom; the bars above and below are equal
  // but for an odd pixel, which goes to the bottom here as it does at the top.
  const int bottom = output_height - view.y - view.height;
  // An output 720 high with view.y 60 and view.height 600 puts bottom at 60. An unscaled canvas is
  // copied pixel for pixel; a scaled one is filtered linearly.
  const bool same_size = view.width == canvas_width_ && view.height == canvas_height_;
  gl::BlitFramebuffer(0, 0, canvas_width_, canvas_height_, view.x, bottom, view.x + view.width,
                      bottom + view.height, GL_COLOR_BUFFER_BIT,
                      same_size ? GL_NEAREST : GL_LINEAR);
  // The canvas framebuffer and viewport are restored so the next frame draws into the canvas; this
  // method does not swap buffers.
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, canvas_framebuffer_);
  gl::Viewport(0, 0, canvas_width_, canvas_height_);
  draw_calls_last_shown_ = draw_calls_;
  draw_calls_ = 0;
}

std::vector<uint8_t> Renderer::ReadCanvas() {
  FlushBatch();
  // GL returns rows from the bottom, so they are copied in reverse: row 0 of a 240-row canvas
  // comes from GL's row 239. The result is width × height × 4 bytes of RGBA.
  const size_t row_bytes = size_t(canvas_width_) * 4;
  std::vector<uint8_t> bottom_up(row_bytes * size_t(canvas_height_));
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, canvas_framebuffer_);
  gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, canvas_width_, canvas_height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<uint8_t> top_down(bottom_up.size());
  for (int y = 0; y < canvas_height_; ++y) {
    std::memcpy(top_down.data() + size_t(y) * row_bytes,
                bottom_up.data() + size_t(canvas_height_ - 1 - y) * row_bytes, row_bytes);
  }
  return top_down;
}

}  // namespace sixshot::desktop
