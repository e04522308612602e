#include "platform/desktop/desktop_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/clock.h"
#include "platform/desktop/fatal.h"
#include "platform/desktop/gl_api.h"
#include "platform/desktop/vsync_probe.h"
#include "platform/image/png_picture.h"

namespace sixshot::desktop {
namespace {

constexpr const char* kTitle = "Sixshot";
constexpr int kLoadFailureStatus = 1;
constexpr const char* kIconPath = "data/icon.png";

SDL_Window* CreateWindow(int width, int height, bool full_screen, int display) {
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
  SDL_GetDisplayBounds(display, &screen);
  flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  return SDL_CreateWindow(kTitle, screen.x, screen.y, screen.w, screen.h, flags);
}

// The ship as the window's icon. The icon is decoration: without the file
// the window keeps the desktop's default one.
void SetIcon(SDL_Window* window) {
  const image::PictureResult icon = image::ReadPngFile(kIconPath);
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

DesktopPlatform::DesktopPlatform(std::unique_ptr<AudioSystem> audio, DesktopOptions options)
    : audio_(std::move(audio)), options_(options) {
  // Without SDL's game controller support the game is played on the keyboard alone.
  pads_.Start();
}

DesktopPlatform::~DesktopPlatform() {
  CloseDisplay();
  if (audio_) audio_->Close();
}

void DesktopPlatform::OpenDisplay(int width, int height, int depth, int /*refresh*/) {
  // Full screen goes to the screen the window was on.
  const int display = window_ != nullptr ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
  CloseDisplay();
  const bool full_screen = depth != 0;
  window_ = CreateWindow(width, height, full_screen, display);
  if (window_ == nullptr) Fatal(std::string("cannot open a window: ") + SDL_GetError());
  SetIcon(window_);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    Fatal(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
  }
  const std::string missing = gl::LoadFunctions();
  if (!missing.empty()) Fatal("the OpenGL driver lacks " + missing);
  const std::string error = renderer_.Create(width, height);
  if (!error.empty()) Fatal(error);

  CreateFont();
  ClearBothBuffers();

  vsync_paced_ = false;
  SDL_GL_SetSwapInterval(0);
  if (full_screen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_WarpMouseInWindow(window_, w / 2, h / 2);
    if (options_.paced) ProbeVsync();
  }
  tint_[0] = tint_[1] = tint_[2] = 255;
  scale_x_ = scale_y_ = 1.0f;

  PumpEvents();
  FlushKeys();
  asked_since_present_.fill(false);
  schedule_.Start(NowMs());
}

void DesktopPlatform::CloseDisplay() {
  if (window_ == nullptr) return;
  for (ImageRecord& record : images_) record.texture = 0;
  font_ = ImageRecord{};
  renderer_.Destroy();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  PumpEvents();
  FlushKeys();
}

void DesktopPlatform::ClearBothBuffers() {
  for (int buffer = 0; buffer < 2; ++buffer) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_.ShowCanvas(w, h);
    SDL_GL_SwapWindow(window_);
  }
}

void DesktopPlatform::ProbeVsync() {
  if (SDL_GL_SetSwapInterval(1) != 0) return;
  // The screen stays black while the swaps are timed.
  VsyncProbe probe(NowUs());
  VsyncProbe::Verdict verdict = VsyncProbe::Verdict::kMeasuring;
  while (verdict == VsyncProbe::Verdict::kMeasuring) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_.ShowCanvas(w, h);
    SDL_GL_SwapWindow(window_);
    verdict = probe.AddSwap(NowUs());
  }
  vsync_paced_ = verdict == VsyncProbe::Verdict::kPacesAt60;
  if (!vsync_paced_) SDL_GL_SetSwapInterval(0);
}

void DesktopPlatform::PresentFrame() {
  if (window_ == nullptr) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  renderer_.ShowCanvas(w, h);
  if (options_.paced && !vsync_paced_) SleepUntilMs(schedule_.NextShowTime(NowMs()));
  SDL_GL_SwapWindow(window_);
  asked_since_present_.fill(false);
}

void DesktopPlatform::HidePointer() {
  SDL_ShowCursor(SDL_DISABLE);
}

void DesktopPlatform::EndProgram() {
  Exit(0);
}

void DesktopPlatform::StopOnLoadFailure(const std::string& path, const std::string& error) {
  std::fprintf(stderr, "sixshot: %s: %s\n", path.c_str(), error.c_str());
  std::fflush(stderr);
  Exit(kLoadFailureStatus);
}

void DesktopPlatform::Exit(int status) {
  CloseDisplay();
  if (audio_) audio_->Close();
  // SDL itself is left to the end of the process: shutting it down unloads
  // the OpenGL driver and the desktop bus library, orphaning what they hold.
  std::exit(status);
}

Sound DesktopPlatform::LoadSoundFile(const std::string& path, int flags) {
  return audio_ ? audio_->LoadSoundFile(path, flags) : Sound{};
}

Channel DesktopPlatform::AllocateChannel() {
  return audio_ ? audio_->AllocateChannel() : Channel{};
}

Channel DesktopPlatform::StartSound(Sound sound, Channel channel) {
  return audio_ ? audio_->StartSound(sound, channel) : Channel{};
}

}  // namespace sixshot::desktop
