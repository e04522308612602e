// The one shader pair every frame, glyph and picture is drawn with.
#pragma once

namespace sixshot::desktop {

// Each instance is one quad; the four vertices of its strip are its corners.
inline constexpr const char* kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec4 dest;
layout(location = 1) in vec4 source;
layout(location = 2) in float layer;
layout(location = 3) in vec4 tint;
uniform vec2 canvas_size;
out vec3 uvw;
flat out vec3 colour;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vec2 p = dest.xy + corner * dest.zw;
  gl_Position = vec4(p.x * 2.0 / canvas_size.x - 1.0, 1.0 - p.y * 2.0 / canvas_size.y, 0.0, 1.0);
  uvw = vec3(mix(source.xy, source.zw, corner), layer);
  colour = tint.rgb;
}
)";

// Masked drawing: a sample of alpha 0.5 or more replaces the pixel, tinted;
// anything less leaves it. No blending.
inline constexpr const char* kQuadFragmentShader = R"(#version 330 core
uniform sampler2DArray frames;
in vec3 uvw;
flat in vec3 colour;
out vec4 pixel;
void main() {
  vec4 texel = texture(frames, uvw);
  if (texel.a < 0.5) discard;
  pixel = vec4(texel.rgb * colour, 1.0);
}
)";

}  // namespace sixshot::desktop
