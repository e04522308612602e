// The shaders every frame, glyph and picture is drawn with: one vertex shader
// and two fragment shaders, masked and solid; and the pair that shows the
// canvas pixel for pixel. Each is compiled after a header that names the
// shading language: the desktop's is OpenGL 3.3's; another platform passes its
// own dialect to Renderer::Create.
#pragma once

namespace sixshot::render {

// What the OpenGL in use speaks, where OpenGL 3.3 and WebGL 2 differ.
struct GlDialect {
  const char* shader_header;  // put before every shader
  bool bgra_textures;         // textures may be made from BGRA pixels
};

inline constexpr GlDialect kDesktopGl = {"#version 330 core\n", true};

// Four vertices a quad, positions in canvas pixels with y downward; z puts the
// quads made later in front.
inline constexpr const char* kQuadVertexShader = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 source;
layout(location = 2) in vec4 tint;
uniform vec2 canvas_size;
// Positions are flat (w is 1), so the coordinates need no perspective
// correction, and the layer is the same all over the quad.
noperspective out vec2 uv;
flat out float layer;
flat out vec3 colour;
void main() {
  gl_Position = vec4(position.x * 2.0 / canvas_size.x - 1.0, 1.0 - position.y * 2.0 / canvas_size.y,
                     position.z, 1.0);
  uv = source.xy;
  layer = source.z;
  colour = tint.rgb;
}
)";

// Masked drawing: a sample of alpha 0.5 or more replaces the pixel, tinted;
// anything less leaves it. No blending.
inline constexpr const char* kQuadFragmentShader = R"(uniform sampler2DArray frames;
noperspective in vec2 uv;
flat in float layer;
flat in vec3 colour;
out vec4 pixel;
void main() {
  vec4 texel = texture(frames, vec3(uv, layer));
  if (texel.a < 0.5) discard;
  pixel = vec4(texel.rgb * colour, 1.0);
}
)";

// For frames whose every pixel is at least half covered: the test above could
// never fail, and leaving it out makes software drivers much faster.
inline constexpr const char* kSolidFragmentShader = R"(uniform sampler2DArray frames;
noperspective in vec2 uv;
flat in float layer;
flat in vec3 colour;
out vec4 pixel;
void main() {
  pixel = vec4(texture(frames, vec3(uv, layer)).rgb * colour, 1.0);
}
)";

// Showing the canvas pixel for pixel: a plain copy of the canvas texture
// (sampled at texel centres, so the copy is exact), with nothing else in it, so
// that software drivers can take their fast path for copies. Positions are in
// pixels of the output with y downward.
inline constexpr const char* kCopyVertexShader = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 source;
uniform vec2 output_size;
out vec2 uv;
void main() {
  gl_Position = vec4(position.x * 2.0 / output_size.x - 1.0, 1.0 - position.y * 2.0 / output_size.y,
                     0.0, 1.0);
  uv = source.xy;
}
)";

inline constexpr const char* kCopyFragmentShader = R"(uniform sampler2D canvas;
in vec2 uv;
out vec4 pixel;
void main() {
  pixel = texture(canvas, uv);
}
)";

}  // namespace sixshot::render
