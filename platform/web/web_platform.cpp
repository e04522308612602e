#include "platform/web/web_platform.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "platform/audio/mixed_audio_system.h"
#include "platform/error_line.h"
#include "platform/input/pad_buttons.h"
#include "platform/web/key_names.h"
#include "platform/web/web_audio.h"

namespace sixshot::web {
namespace {

// The game's picture: taps are told on it before the display opens.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// The page shows the message; without the page's function, the console does.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, sixshot_tell_page, (const char* kind, const char* text), {
  const show = Module["showMessage"];
  if (show) show(UTF8ToString(kind), UTF8ToString(text));
});
// clang-format on

}  // namespace

WebPlatform::WebPlatform()
    : audio_(audio::MakeMixedAudioSystem(WebAudioOutput::Open())),
      picture_width_(kPictureWidth),
      picture_height_(kPictureHeight) {
  input_.Start([] { WebAudioOutput::Resume(); }, kPictureWidth, kPictureHeight);
  // The browser may take the drawing context away and give it back empty.
  images_.KeepFrames();
}

WebPlatform::~WebPlatform() = default;

void WebPlatform::OpenDisplay(int width, int height, bool full_screen) {
  if (!canvas_.is_open()) {
    std::string error = canvas_.Open(width, height);
    if (error.empty()) error = images_.Open();
    if (!error.empty()) {
      StopOnFailure(ErrorLine(error));
      return;
    }
  }
  picture_width_ = width;
  picture_height_ = height;
  // Full screen is the same canvas, shown over the whole screen.
  if (full_screen) canvas_.RequestFullScreen();
  renderer_.ClearCanvas();
  canvas_.ShowCanvas();
  input_.Flush();
}

void WebPlatform::PresentFrame() {
  if (!canvas_.is_open() || stopped_ || !drawing_) return;
  const WebCanvas::Size output = canvas_.FitToPage();
  if (!overlay_items_.empty()) {
    DrawOverlayItems(
        render::FitCanvas(picture_width_, picture_height_, output.width, output.height),
        picture_height_);
  }
  canvas_.ShowCanvas(output);
}

Image WebPlatform::LoadFrameImage(const std::string& path, int cell_width, int cell_height,
                                  int first_cell, int cell_count, int options) {
  for (const LoadedImage& loaded : loaded_images_) {
    if (loaded.path == path && loaded.cell_width == cell_width &&
        loaded.cell_height == cell_height && loaded.first_cell == first_cell &&
        loaded.cell_count == cell_count && loaded.options == options) {
      return loaded.image;
    }
  }
  std::string error;
  const Image image =
      images_.Load(path, cell_width, cell_height, first_cell, cell_count, options, error);
  if (image) {
    loaded_images_.push_back(
        {path, cell_width, cell_height, first_cell, cell_count, options, image});
  } else if (failure_.empty()) {
    failure_ = ErrorLine(path + ": " + error);
    std::fprintf(stderr, "%s\n", failure_.c_str());
  }
  return image;
}

void WebPlatform::HidePointer() {
  // The canvas hides the pointer over itself while it is full screen.
  EM_ASM({
    if (Module["canvas"]) Module["canvas"].style.cursor = "none";
  });
}

int WebPlatform::KeyHitCount(int key) {
  return input_.KeyHitCount(key);
}

int WebPlatform::KeyHeld(int key) {
  return input_.KeyHeld(key);
}

void WebPlatform::EndProgram() {
  Stop();
  sixshot_tell_page("ended", "The session has ended.");
}

void WebPlatform::StopOnFailure(const std::string& line) {
  if (failure_.empty()) failure_ = line;
  Stop();
  sixshot_tell_page("error", failure_.c_str());
}

void WebPlatform::Stop() {
  stopped_ = true;
  if (audio_) audio_->Close();
}

void WebPlatform::RunFrames(Step step) {
  step_ = step;
  // A loop the browser still runs (stopped since its last animation frame)
  // goes on with the new step: two would run the game twice as fast.
  if (frames_running_) return;
  frames_running_ = true;
  emscripten_request_animation_frame_loop(&WebPlatform::OnAnimationFrame, this);
}

void WebPlatform::Restart() {
  stopped_ = false;
  failure_.clear();
  // The old output closes the page's audio context before the new one opens.
  audio_.reset();
  audio_ = audio::MakeMixedAudioSystem(WebAudioOutput::Open());
  sound_paths_.clear();
  sounds_started_.clear();
}

int WebPlatform::OnAnimationFrame(double now_ms, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  const int going_on = platform.RunAnimationFrame(now_ms);
  if (going_on == EM_FALSE) platform.frames_running_ = false;
  return going_on;
}

int WebPlatform::RunAnimationFrame(double now_ms) {
  if (stopped_) return EM_FALSE;
  std::string error;
  if (canvas_.TakeRestored(error)) {
    if (error.empty()) error = images_.Restore();
    if (!error.empty()) {
      StopOnFailure(ErrorLine(error));
      return EM_FALSE;
    }
  }
  input_.BeginAnimationFrame(now_ms);
  const int due = clock_.FramesDue(now_ms);
  for (int frame = 0; frame < due; ++frame) {
    // Only the last frame is shown, so only it is drawn: a page catching up
    // after a slow animation frame runs the others' game logic alone. The
    // keys pressed since the last animation frame reach the game there.
    drawing_ = frame == due - 1;
    if (drawing_) input_.BeginDrawnFrame();
    const bool going_on = step_();
    drawing_ = true;
    if (!going_on || stopped_) {
      stopped_ = true;
      return EM_FALSE;
    }
  }
  return EM_TRUE;
}

Sound WebPlatform::LoadSoundFile(const std::string& path, int flags) {
  const Sound sound = audio_->LoadSoundFile(path, flags);
  if (sound) {
    sound_paths_.resize(size_t(sound.handle));
    sounds_started_.resize(size_t(sound.handle));
    sound_paths_[size_t(sound.handle) - 1] = path;
  }
  return sound;
}

Channel WebPlatform::AllocateChannel() {
  return audio_->AllocateChannel();
}

Channel WebPlatform::StartSound(Sound sound, Channel channel) {
  if (sound && size_t(sound.handle) <= sounds_started_.size()) {
    ++sounds_started_[size_t(sound.handle) - 1];
  }
  return audio_->StartSound(sound, channel);
}

void WebPlatform::SetSoundLevels(float music, float effects) {
  if (audio_) audio_->SetSoundLevels(music, effects);
}

void WebPlatform::HoldMusic(bool held) {
  if (audio_) audio_->HoldMusic(held);
}

std::string WebPlatform::KeyName(std::string_view name) const {
  return KnownKeyName(name);
}

std::string WebPlatform::PadButtonName(std::string_view name) const {
  const auto button = input::PadButtonNamed(name);
  return button ? std::string(input::PadButtonName(*button)) : std::string();
}

int WebPlatform::SoundsStarted(const std::string& path) const {
  for (size_t i = 0; i < sound_paths_.size(); ++i) {
    if (sound_paths_[i] == path) return sounds_started_[i];
  }
  return 0;
}

}  // namespace sixshot::web
