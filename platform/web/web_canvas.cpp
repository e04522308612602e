#include "platform/web/web_canvas.h"

#include <emscripten/em_js.h>

#include <cmath>

#include "platform/render/gl_api.h"
#include "platform/web/gl_lookup.h"

namespace sixshot::web {
namespace {

constexpr const char* kCanvas = "#canvas";

// WebGL 2 speaks OpenGL ES 3.0's shading language, which asks for precisions
// and has no noperspective: the quads are flat, so plain interpolation is the
// same. Its textures take no BGRA pixels.
constexpr render::GlDialect kWebGl = {
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DArray;\n"
    "#define noperspective\n",
    false};

// html5.h defers a full-screen request made outside its own event handlers to
// the next one; the animation frame that reads the answer comes just after the
// key press or tap, whose activation still allows the request, so it is made
// here. The page may name another element than the canvas to show full screen
// (one that holds its touch controls too).
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, sixshot_request_full_screen, (), {
  const choose = Module["fullScreenElement"];
  const element = (choose && choose()) || Module["canvas"];
  if (!element) return;
  if (element.requestFullscreen) element.requestFullscreen().catch(() => {});
  else if (element.webkitRequestFullscreen) element.webkitRequestFullscreen();
});
// clang-format on

}  // namespace

std::string WebCanvas::Open(int width, int height) {
  if (context_ != 0) return {};
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The canvas is copied into the page's buffer, which a blit cannot reach when
  // it is multisampled; no depth, stencil or see-through page either.
  attributes.antialias = EM_FALSE;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    context_ = 0;
    return "this browser cannot draw with WebGL 2";
  }
  emscripten_webgl_make_context_current(context_);
  const std::string missing = render::gl::LoadFunctions(&FindGlFunction);
  if (!missing.empty()) return "WebGL 2 lacks " + missing;
  width_ = width;
  height_ = height;
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &WebCanvas::OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE,
                                               &WebCanvas::OnContextRestored);
  return renderer_.Create(width, height, kWebGl);
}

EM_BOOL WebCanvas::OnContextLost(int, const void*, void*) {
  // Answered, the loss lets the browser give the context back when it can.
  // Until then drawing goes nowhere, and the game goes on.
  return EM_TRUE;
}

EM_BOOL WebCanvas::OnContextRestored(int, const void*, void* self) {
  static_cast<WebCanvas*>(self)->restored_ = true;
  return EM_TRUE;
}

bool WebCanvas::TakeRestored(std::string& error) {
  if (!restored_) return false;
  restored_ = false;
  emscripten_webgl_make_context_current(context_);
  renderer_.Forget();
  error = renderer_.Create(width_, height_, kWebGl);
  return true;
}

void WebCanvas::RequestFullScreen() {
  sixshot_request_full_screen();
}

WebCanvas::Size WebCanvas::FitToPage() {
  double css_width = 0.0, css_height = 0.0;
  emscripten_get_element_css_size(kCanvas, &css_width, &css_height);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = static_cast<int>(std::lround(css_width * ratio));
  const int height = static_cast<int>(std::lround(css_height * ratio));
  int now_width = 0, now_height = 0;
  emscripten_get_canvas_element_size(kCanvas, &now_width, &now_height);
  if (width > 0 && height > 0 && (width != now_width || height != now_height)) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
  }
  return {width > 0 ? width : now_width, height > 0 ? height : now_height};
}

void WebCanvas::ShowCanvas(Size output) {
  renderer_.ShowCanvas(output.width, output.height);
}

}  // namespace sixshot::web
