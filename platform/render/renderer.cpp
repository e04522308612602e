#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "platform/render/letterbox.h"
#include "platform/render/shaders.h"

namespace sixshot::render {
namespace {

// Large enough for a busy frame in one call per texture change.
constexpr size_t kMaxBatch = 8192;
// Quads drawn together, each at its own depth: z = 1 - n * kDepthStep for the
// nth made (from 1), from just in front of the cleared depth to the near plane;
// exact in a float and apart in a 24-bit depth buffer.
constexpr size_t kMaxPendingQuads = size_t{1} << 16;
constexpr float kDepthStep = 2.0f / float(kMaxPendingQuads);
// OpenGL's GL_BGRA, which OpenGL ES's header (the web's) does not name.
constexpr GLenum kBgra = 0x80E1;

GLuint CompileShader(GLenum kind, const char* header, const char* body, std::string& error) {
  const GLuint shader = gl::CreateShader(kind);
  const char* const source[2] = {header, body};
  gl::ShaderSource(shader, 2, source, nullptr);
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

GLuint LinkProgram(const char* header, const char* vertex_source, const char* fragment_source,
                   std::string& error) {
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, header, vertex_source, error);
  if (vertex == 0) return 0;
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, header, fragment_source, error);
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

// A program that draws the canvas's quads.
GLuint LinkQuadProgram(const char* header, const char* fragment_source, int canvas_width,
                       int canvas_height, std::string& error) {
  const GLuint program = LinkProgram(header, kQuadVertexShader, fragment_source, error);
  if (program == 0) return 0;
  gl::UseProgram(program);
  gl::Uniform1i(gl::GetUniformLocation(program, "frames"), 0);
  gl::Uniform2f(gl::GetUniformLocation(program, "canvas_size"), float(canvas_width),
                float(canvas_height));
  return program;
}

GLuint MakeSampler(GLint filter) {
  GLuint sampler = 0;
  gl::GenSamplers(1, &sampler);
  gl::SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
  gl::SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
  // Each frame is its own layer and clamps at its own edges: filtering never
  // reaches into a neighbouring cell.
  gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return sampler;
}

// The corners of a quad as the vertex shader takes them, in the order the
// index buffer joins them into two triangles.
std::array<QuadVertex, 4> CornersOf(const Quad& quad) {
  const float right = quad.left + quad.width;
  const float bottom = quad.top + quad.height;
  std::array<QuadVertex, 4> corners = {{
      {quad.left, quad.top, 0.0f, quad.source_left, quad.source_top, quad.layer, {}},
      {right, quad.top, 0.0f, quad.source_right, quad.source_top, quad.layer, {}},
      {quad.left, bottom, 0.0f, quad.source_left, quad.source_bottom, quad.layer, {}},
      {right, bottom, 0.0f, quad.source_right, quad.source_bottom, quad.layer, {}},
  }};
  for (QuadVertex& corner : corners) std::copy(quad.tint, quad.tint + 4, corner.tint);
  return corners;
}

void VertexAttribute(GLuint index, GLint size, GLenum type, GLboolean normalise, size_t offset) {
  gl::EnableVertexAttribArray(index);
  gl::VertexAttribPointer(index, size, type, normalise, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

std::string Renderer::Create(int canvas_width, int canvas_height, const GlDialect& dialect) {
  const char* const shader_header = dialect.shader_header;
  canvas_width_ = canvas_width;
  canvas_height_ = canvas_height;
  std::string error;
  masked_program_ =
      LinkQuadProgram(shader_header, kQuadFragmentShader, canvas_width, canvas_height, error);
  if (masked_program_ == 0) return error;
  solid_program_ =
      LinkQuadProgram(shader_header, kSolidFragmentShader, canvas_width, canvas_height, error);
  if (solid_program_ == 0) return error;
  copy_program_ = LinkProgram(shader_header, kCopyVertexShader, kCopyFragmentShader, error);
  if (copy_program_ == 0) return error;
  gl::UseProgram(copy_program_);
  gl::Uniform1i(gl::GetUniformLocation(copy_program_, "canvas"), 0);
  copy_output_size_ = gl::GetUniformLocation(copy_program_, "output_size");
  gl::UseProgram(masked_program_);
  masked_canvas_size_ = gl::GetUniformLocation(masked_program_, "canvas_size");
  samplers_[0] = MakeSampler(GL_NEAREST);
  samplers_[1] = MakeSampler(GL_LINEAR);

  gl::GenVertexArrays(1, &vertex_array_);
  gl::BindVertexArray(vertex_array_);
  gl::GenBuffers(1, &vertex_buffer_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  VertexAttribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, x));
  VertexAttribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, u));
  VertexAttribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(QuadVertex, tint));
  // Two triangles a quad, the same for every batch. Plain triangles rather
  // than instancing: software drivers set up each instance on its own.
  std::vector<uint16_t> indices;
  indices.reserve(kMaxBatch * 6);
  for (uint16_t q = 0; q < kMaxBatch; ++q) {
    const uint16_t first = uint16_t(q * 4);
    for (const int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(uint16_t(first + corner));
  }
  gl::GenBuffers(1, &index_buffer_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);

  gl::GenTextures(1, &canvas_texture_);
  gl::BindTexture(GL_TEXTURE_2D, canvas_texture_);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (dialect.bgra_textures) {
    // Made as BGRA pixels, the canvas takes the window's byte order where the
    // driver may choose: software drivers then copy it to the window at the
    // speed of memory. The pixels are the same either way.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, canvas_width, canvas_height, 0, kBgra,
                   GL_UNSIGNED_BYTE, nullptr);
  } else {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, canvas_width, canvas_height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
  }
  gl::GenTextures(1, &canvas_depth_);
  gl::BindTexture(GL_TEXTURE_2D, canvas_depth_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, canvas_width, canvas_height, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl::GenFramebuffers(1, &canvas_framebuffer_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, canvas_framebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas_texture_, 0);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, canvas_depth_, 0);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return "the drawing canvas cannot be created";
  }
  gl::Viewport(0, 0, canvas_width, canvas_height);
  gl::ActiveTexture(GL_TEXTURE0);
  // The depth test keeps the nearer, that is later made, of two quads.
  gl::Enable(GL_DEPTH_TEST);
  ClearCanvas();
  return {};
}

void Renderer::Destroy() {
  if (!textures_.empty()) gl::DeleteTextures(GLsizei(textures_.size()), textures_.data());
  if (canvas_framebuffer_ != 0) gl::DeleteFramebuffers(1, &canvas_framebuffer_);
  if (canvas_texture_ != 0) gl::DeleteTextures(1, &canvas_texture_);
  if (canvas_depth_ != 0) gl::DeleteTextures(1, &canvas_depth_);
  if (vertex_buffer_ != 0) gl::DeleteBuffers(1, &vertex_buffer_);
  if (index_buffer_ != 0) gl::DeleteBuffers(1, &index_buffer_);
  if (vertex_array_ != 0) gl::DeleteVertexArrays(1, &vertex_array_);
  if (masked_program_ != 0) gl::DeleteProgram(masked_program_);
  if (solid_program_ != 0) gl::DeleteProgram(solid_program_);
  if (copy_program_ != 0) gl::DeleteProgram(copy_program_);
  if (samplers_[0] != 0) gl::DeleteSamplers(2, samplers_);
  Forget();
}

void Renderer::Forget() {
  batches_.clear();
  pending_.clear();
  overlay_.clear();
  textures_.clear();
  canvas_framebuffer_ = canvas_texture_ = canvas_depth_ = vertex_buffer_ = index_buffer_ =
      vertex_array_ = masked_program_ = solid_program_ = copy_program_ = samplers_[0] =
          samplers_[1] = 0;
}

GLuint Renderer::CreateFrameTexture(const image::FrameSet& frames, std::string& error) {
  GLint max_size = 0, max_layers = 0;
  gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  gl::GetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &max_layers);
  if (frames.frame_width > max_size || frames.frame_height > max_size ||
      frames.frame_count > max_layers) {
    error = "frames too large or too many for the graphics driver";
    return 0;
  }
  GLuint texture = 0;
  gl::GenTextures(1, &texture);
  gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture);
  // Filtering and edges come from the sampler each batch binds.
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, frames.frame_width, frames.frame_height,
                 frames.frame_count, 0, GL_RGBA, GL_UNSIGNED_BYTE, frames.rgba.data());
  if (gl::GetError() != GL_NO_ERROR) {
    gl::DeleteTextures(1, &texture);
    error = "the graphics driver cannot hold the frames";
    return 0;
  }
  textures_.push_back(texture);
  return texture;
}

void Renderer::AddQuad(GLuint texture, QuadStyle style, const Quad& quad) {
  if (pending_.size() == kMaxPendingQuads * 4) Submit();
  if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().style == style) ||
      batches_.back().vertex_count == kMaxBatch * 4) {
    batches_.push_back(Batch{texture, style, pending_.size(), 0});
  }
  for (const QuadVertex& corner : CornersOf(quad)) pending_.push_back(corner);
  batches_.back().vertex_count += 4;
}

void Renderer::AddOverlayQuad(GLuint texture, const Quad& quad) {
  if (overlay_.empty()) overlay_texture_ = texture;
  if (overlay_.size() == kMaxBatch * 4) return;
  for (const QuadVertex& corner : CornersOf(quad)) overlay_.push_back(corner);
}

void Renderer::Submit() {
  if (pending_.empty()) return;
  // The batches and their quads in reverse, so that the nearest come first and
  // the pixels they cover fail the depth test for the rest before shading.
  // Everything drawn so far is behind the new quads.
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  upload_.resize(pending_.size());
  size_t out = 0;
  for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
    const size_t start = out;
    for (size_t end = batch->first_vertex + batch->vertex_count; end > batch->first_vertex;
         end -= 4) {
      const float z = 1.0f - float(end / 4) * kDepthStep;
      for (size_t v = end - 4; v < end; ++v) {
        upload_[out] = pending_[v];
        upload_[out++].z = z;
      }
    }
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, batch->texture);
    gl::BindSampler(0, samplers_[batch->style.bilinear ? 1 : 0]);
    gl::UseProgram(batch->style.solid ? solid_program_ : masked_program_);
    // A fresh store each time lets the driver keep drawing from the last one.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr((out - start) * sizeof(QuadVertex)),
                   upload_.data() + start, GL_STREAM_DRAW);
    gl::DrawElements(GL_TRIANGLES, GLsizei((out - start) / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++draw_calls_;
  }
  batches_.clear();
  pending_.clear();
}

void Renderer::ClearCanvas() {
  batches_.clear();
  pending_.clear();
  gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT);
}

void Renderer::ShowCanvas(int output_width, int output_height) {
  Submit();
  const Viewport view = FitCanvas(canvas_width_, canvas_height_, output_width, output_height);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, output_width, output_height);
  const bool bars = view.width != output_width || view.height != output_height;
  if (bars) gl::Clear(GL_COLOR_BUFFER_BIT);
  if (view.width == canvas_width_ && view.height == canvas_height_) {
    CopyCanvas(view, output_width, output_height);
  } else {
    // The output's rows count from the bottom; the bars above and below are
    // equal but for an odd pixel, which goes to the bottom here as it does at
    // the top.
    const int bottom = output_height - view.y - view.height;
    gl::BlitFramebuffer(0, 0, canvas_width_, canvas_height_, view.x, bottom, view.x + view.width,
                        bottom + view.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  if (!overlay_.empty()) DrawOverlay(output_width, output_height);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, canvas_framebuffer_);
  gl::Viewport(0, 0, canvas_width_, canvas_height_);
  draw_calls_last_shown_ = draw_calls_;
  draw_calls_ = 0;
}

void Renderer::CopyCanvas(const Viewport& view, int output_width, int output_height) {
  // The canvas's rows count from the bottom, so its top row is at v = 1.
  Quad quad{};
  quad.left = float(view.x);
  quad.top = float(view.y);
  quad.width = float(view.width);
  quad.height = float(view.height);
  quad.source_left = 0.0f;
  quad.source_top = 1.0f;
  quad.source_right = 1.0f;
  quad.source_bottom = 0.0f;
  const std::array<QuadVertex, 4> corners = CornersOf(quad);
  gl::Disable(GL_DEPTH_TEST);
  gl::UseProgram(copy_program_);
  gl::Uniform2f(copy_output_size_, float(output_width), float(output_height));
  gl::BindTexture(GL_TEXTURE_2D, canvas_texture_);
  gl::BindSampler(0, samplers_[0]);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof corners), corners.data(), GL_STREAM_DRAW);
  gl::DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  gl::Enable(GL_DEPTH_TEST);
}

void Renderer::DrawOverlay(int output_width, int output_height) {
  // No depth test: later quads simply paint over earlier ones.
  gl::Disable(GL_DEPTH_TEST);
  gl::UseProgram(masked_program_);
  gl::Uniform2f(masked_canvas_size_, float(output_width), float(output_height));
  gl::BindTexture(GL_TEXTURE_2D_ARRAY, overlay_texture_);
  gl::BindSampler(0, samplers_[0]);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlay_.size() * sizeof(QuadVertex)), overlay_.data(),
                 GL_STREAM_DRAW);
  gl::DrawElements(GL_TRIANGLES, GLsizei(overlay_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  gl::Uniform2f(masked_canvas_size_, float(canvas_width_), float(canvas_height_));
  gl::Enable(GL_DEPTH_TEST);
  overlay_.clear();
}

std::vector<uint8_t> Renderer::ReadCanvas() {
  Submit();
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

}  // namespace sixshot::render
