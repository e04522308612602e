// The page's canvas with a WebGL 2 context, drawn through the desktop's
// renderer: the game's 640x480 picture scaled into the canvas with its aspect
// kept and black around it. The canvas fills the page (or the screen in full
// screen), and its drawing buffer follows its size on the page in device pixels.
#pragma once

#include <emscripten/html5.h>

#include <string>

#include "platform/render/renderer.h"

namespace sixshot::web {

class WebCanvas {
 public:
  explicit WebCanvas(render::Renderer& renderer) : renderer_(renderer) {}

  // Creates the context and the renderer once; later calls keep them. Returns
  // an error message, or an empty string on success.
  std::string Open(int width, int height);
  bool is_open() const { return context_ != 0; }
  // Asks the browser to show the canvas full screen. It must follow a key press
  // closely (the press is the gesture that allows it); refused, the canvas
  // stays in the page.
  void RequestFullScreen();
  // The page's canvas in device pixels: its drawing buffer made the size it
  // shows at on the page.
  struct Size {
    int width = 0;
    int height = 0;
  };
  Size FitToPage();
  // Shows the game's canvas in the page's canvas, of that size.
  void ShowCanvas(Size output);
  void ShowCanvas() { ShowCanvas(FitToPage()); }
  // Whether the browser has given back the context it took away (after a
  // graphics reset, say) since the last call. The context comes back empty:
  // the renderer is then made anew in it, and error set if that failed.
  bool TakeRestored(std::string& error);

 private:
  static EM_BOOL OnContextLost(int event_type, const void* event, void* self);
  static EM_BOOL OnContextRestored(int event_type, const void* event, void* self);

  render::Renderer& renderer_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool restored_ = false;
};

}  // namespace sixshot::web
