#include "platform/desktop/desktop_platform.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/desktop/console.h"
#include "platform/desktop/fatal.h"
#include "platform/desktop/key_map.h"
#include "platform/error_line.h"
#include "platform/render/letterbox.h"

namespace sixshot::desktop {
namespace {

constexpr int kLoadFailureStatus = 1;
// Canvas pixels of black around the indicator's text.
constexpr int kIndicatorMargin = 4;

}  // namespace

DesktopPlatform::DesktopPlatform(std::unique_ptr<AudioSystem> audio, DesktopOptions options)
    : audio_(std::move(audio)),
      display_(renderer_, std::move(options.icon_path)),
      pacer_(options.paced) {
  input_.Start();
  input_.OnWindowShown([this] { pacer_.WindowShown(); });
}

DesktopPlatform::~DesktopPlatform() {
  CloseDisplay();
  if (audio_) audio_->Close();
}

void DesktopPlatform::OpenDisplay(int width, int height, bool full_screen) {
  CloseDisplay();
  display_.Open(width, height, full_screen);
  canvas_width_ = width;
  canvas_height_ = height;
  const std::string error = images_.Open();
  if (!error.empty()) Fatal("cannot make the font: " + error);
  display_.ClearBothBuffers();
  if (full_screen) display_.CentrePointer();

  input_.PumpEvents();
  input_.Flush();
  input_.FramePresented();
  pacer_.Start(display_, full_screen);
}

void DesktopPlatform::CloseDisplay() {
  if (!display_.is_open()) return;
  images_.Close();
  display_.Close();
  input_.PumpEvents();
  input_.Flush();
}

void DesktopPlatform::PresentFrame() {
  if (!display_.is_open()) return;
  const render::Viewport view = View();
  if (!overlay_items_.empty()) DrawOverlayItems(view, canvas_height_);
  if (!indicator_.empty()) DrawIndicator(view);
  display_.ShowCanvas();
  pacer_.Present(display_);
  input_.FramePresented();
}

render::Viewport DesktopPlatform::View() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(display_.window(), &width, &height);
  return render::FitCanvas(canvas_width_, canvas_height_, width, height);
}

void DesktopPlatform::DrawIndicator(const render::Viewport& view) {
  // At the corner of the picture wherever it lies in the window, white on
  // black, its pixels as large as the picture's.
  const int scale = std::max(1, view.height / std::max(1, canvas_height_));
  const int text_width = int(indicator_.size()) * 8 * scale;
  const int margin = kIndicatorMargin * scale;
  const float x = float(view.x + view.width - text_width - 2 * margin);
  const float y = float(view.y + view.height - 16 * scale - 2 * margin);
  images_.DrawOverlayBox(x, y, float(text_width + 2 * margin), float(16 * scale + 2 * margin), 0, 0,
                         0);
  images_.DrawOverlayText(indicator_, x + float(margin), y + float(margin), float(scale), 255, 255,
                          255);
}

Image DesktopPlatform::LoadFrameImage(const std::string& path, int cell_width, int cell_height,
                                      int first_cell, int cell_count, int options) {
  // The game does not check what it loaded, so a picture that cannot be used
  // stops the program here, before the frame loop, naming the file.
  std::string error;
  const Image image =
      TryLoadFrameImage(path, cell_width, cell_height, first_cell, cell_count, options, error);
  if (!image) StopOnLoadFailure(path, error);
  return image;
}

Image DesktopPlatform::TryLoadFrameImage(const std::string& path, int cell_width, int cell_height,
                                         int first_cell, int cell_count, int options,
                                         std::string& error) {
  return images_.Load(path, cell_width, cell_height, first_cell, cell_count, options, error);
}

Image DesktopPlatform::CreateImage(const image::FrameSet& frames, bool filtered,
                                   std::string& error) {
  return images_.Create(frames, filtered, error);
}

void DesktopPlatform::HidePointer() {
  SDL_ShowCursor(SDL_DISABLE);
}

int DesktopPlatform::KeyHitCount(int key) {
  return input_.KeyHitCount(key);
}

int DesktopPlatform::KeyHeld(int key) {
  return input_.KeyHeld(key);
}

void DesktopPlatform::EndProgram() {
  Exit(end_status_);
}

void DesktopPlatform::StopOnLoadFailure(const std::string& path, const std::string& error) {
  // The window goes first, so that a message box (console.h) is not left
  // over a picture that no longer answers.
  CloseDisplay();
  ReportStop(ErrorLine(path + ": " + error) + "\n");
  Exit(kLoadFailureStatus);
}

void DesktopPlatform::Exit(int status) {
  CloseDisplay();
  if (audio_) audio_->Close();
  // SDL itself is left to the end of the process: shutting it down unloads
  // the OpenGL driver and the desktop bus library, orphaning what they hold.
  std::exit(status);
}

// Sound is the audio layer's: without an output the game runs silent.
Sound DesktopPlatform::LoadSoundFile(const std::string& path, int flags) {
  return audio_ ? audio_->LoadSoundFile(path, flags) : Sound{};
}

Channel DesktopPlatform::AllocateChannel() {
  return audio_ ? audio_->AllocateChannel() : Channel{};
}

Channel DesktopPlatform::StartSound(Sound sound, Channel channel) {
  return audio_ ? audio_->StartSound(sound, channel) : Channel{};
}

void DesktopPlatform::SetSoundLevels(float music, float effects) {
  if (audio_) audio_->SetSoundLevels(music, effects);
}

void DesktopPlatform::HoldMusic(bool held) {
  if (audio_) audio_->HoldMusic(held);
}

std::string DesktopPlatform::KeyName(std::string_view name) const {
  return KnownKeyName(name);
}

std::string DesktopPlatform::PadButtonName(std::string_view name) const {
  return KnownPadButtonName(name);
}

std::string DesktopPlatform::TakePressedKey() {
  input_.PumpEvents();
  return input_.TakePressedKey();
}

bool DesktopPlatform::PadConnected() {
  input_.PumpEvents();
  return input_.PadConnected();
}

bool DesktopPlatform::TakeFocusLost() {
  input_.PumpEvents();
  return input_.TakeFocusLost();
}

std::vector<PicturePoint> DesktopPlatform::TakeTaps() {
  input_.PumpEvents();
  std::vector<PicturePoint> taps;
  for (const Input::Click& click : input_.TakeClicks()) {
    // Clicks come in the window's own units, which the drawable may scale.
    const render::Viewport view =
        render::FitCanvas(canvas_width_, canvas_height_, click.window_width, click.window_height);
    taps.push_back(PictureAt(view, canvas_height_, float(click.x), float(click.y)));
  }
  return taps;
}

}  // namespace sixshot::desktop
