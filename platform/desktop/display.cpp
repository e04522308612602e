#include "platform/desktop/display.h"

#include <algorithm>
#include <string>

#include "platform/desktop/fatal.h"
#include "platform/image/png_picture.h"
#include "platform/render/gl_api.h"

namespace sixshot::desktop {
namespace {

constexpr const char* kTitle = "Sixshot";

SDL_Window* OpenGameWindow(int width, int height, bool full_screen, int screen_index) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // Full screen takes the desktop's own mode and scales the picture into it:
  // the screen's mode is never switched, so nothing is left broken on a crash.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (!full_screen) {
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            flags);
  }
  // Made borderless over the whole screen as well, so that the screen is
  // covered even where no window manager carries out the full-screen request.
  SDL_Rect screen{0, 0, width, height};
  SDL_GetDisplayBounds(screen_index, &screen);
  flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  return SDL_CreateWindow(kTitle, screen.x, screen.y, screen.w, screen.h, flags);
}

// The window's icon. The icon is decoration: without the file the window
// keeps the desktop's default one.
void SetIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  const image::PictureResult icon = image::ReadPngFile(path);
  if (!icon.ok()) return;
  const image::Picture& picture = icon.picture;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

void Display::Open(int width, int height, bool full_screen) {
  Close();
  window_ = OpenGameWindow(width, height, full_screen, last_screen_);
  if (window_ == nullptr) Fatal(std::string("cannot open a window: ") + SDL_GetError());
  SetIcon(window_, icon_path_);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    Fatal(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
  }
  const std::string missing = render::gl::LoadFunctions(SDL_GL_GetProcAddress);
  if (!missing.empty()) Fatal("the OpenGL driver lacks " + missing);
  const std::string error = renderer_.Create(width, height);
  if (!error.empty()) Fatal(error);
}

void Display::Close() {
  if (window_ == nullptr) return;
  // Full screen goes to the screen the window was on.
  last_screen_ = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  renderer_.Destroy();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void Display::ShowCanvas() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  renderer_.ShowCanvas(w, h);
}

void Display::Swap() {
  SDL_GL_SwapWindow(window_);
}

void Display::ClearBothBuffers() {
  for (int buffer = 0; buffer < 2; ++buffer) {
    ShowCanvas();
    Swap();
  }
}

bool Display::SetVsync(bool on) {
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Display::CentrePointer() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_WarpMouseInWindow(window_, w / 2, h / 2);
}

}  // namespace sixshot::desktop
