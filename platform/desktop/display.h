// The desktop's display: an SDL2 window or full screen with an OpenGL 3.3
// context, in which the renderer is created, and presenting the renderer's
// canvas into it, scaled to fit with its aspect kept.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/render/renderer.h"

namespace sixshot::desktop {

class Display {
 public:
  // icon_path: the picture shown as every window's icon; none when empty.
  Display(render::Renderer& renderer, std::string icon_path)
      : renderer_(renderer), icon_path_(std::move(icon_path)) {}
  ~Display() { Close(); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens a window of the given size, or full screen in the desktop's own mode
  // on the screen the last window was on, with the renderer created for a
  // canvas of the given size. A failure ends the program (Fatal).
  void Open(int width, int height, bool full_screen);
  // Frees the renderer's objects and closes the window; nothing if none is open.
  void Close();
  bool is_open() const { return window_ != nullptr; }

  // Draws what is pending and scales the canvas into the window's back buffer.
  void ShowCanvas();
  // Shows the back buffer.
  void Swap();
  // Shows a black frame in both buffers, so nothing old shows before the first present.
  void ClearBothBuffers();
  // Whether swaps wait for the vertical refresh; false when the driver refuses.
  bool SetVsync(bool on);
  // Puts the pointer in the middle of the window.
  void CentrePointer();

  SDL_Window* window() const { return window_; }

 private:
  render::Renderer& renderer_;
  std::string icon_path_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int last_screen_ = 0;  // the screen the last window closed was on
};

}  // namespace sixshot::desktop
