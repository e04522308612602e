// The platform on a Linux desktop: an SDL2 window or full screen with an
// OpenGL canvas, the keyboard and game controllers through SDL's events, the
// 60-a-second pacing, and sound through the audio layer.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/desktop/gamepad.h"
#include "platform/desktop/key_state.h"
#include "platform/desktop/pacing_schedule.h"
#include "platform/desktop/renderer.h"
#include "platform/platform.h"

namespace sixshot::desktop {

struct DesktopOptions {
  // Off only for measuring how fast frames can be drawn.
  bool paced = true;
};

class DesktopPlatform final : public Platform {
 public:
  // SDL's video must be initialised (game controllers are started here); audio may be null (the
  // sound operations then hand out no sounds and play nothing).
  DesktopPlatform(std::unique_ptr<AudioSystem> audio, DesktopOptions options = {});
  ~DesktopPlatform() override;

  void OpenDisplay(int width, int height, int depth, int refresh) override;
  void PresentFrame() override;
  void DrawImageFrame(Image image, float x, float y, int frame) override;
  void DrawTextAt(std::string_view text, float x, float y) override;
  void SetDrawColour(int red, int green, int blue) override;
  void SetDrawScale(float scale_x, float scale_y) override;
  void SetMaskColour(int red, int green, int blue) override;
  Image LoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                       int cell_count, int options) override;
  void HidePointer() override;
  int KeyHitCount(int key) override;
  int KeyHeld(int key) override;
  [[noreturn]] void EndProgram() override;
  Sound LoadSoundFile(const std::string& path, int flags) override;
  Channel AllocateChannel() override;
  Channel StartSound(Sound sound, Channel channel) override;

  // Loads and cuts as LoadFrameImage does, but reports a failure in error
  // instead of ending the program.
  Image TryLoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                          int cell_count, int options, std::string& error);
  // Makes an image of frames already in memory.
  Image CreateImage(const image::FrameSet& frames, bool filtered, std::string& error);

  // For tests and measurements: the canvas as drawn so far, and the draw calls
  // the last shown frame took.
  std::vector<uint8_t> ReadCanvas() { return renderer_.ReadCanvas(); }
  int DrawCallsLastFrame() const { return renderer_.draw_calls_last_shown(); }
  SDL_Window* window() const { return window_; }
  bool vsync_paced() const { return vsync_paced_; }

 private:
  struct ImageRecord {
    GLuint texture = 0;  // 0 once its display has closed
    int frame_width = 0;
    int frame_height = 0;
    bool filtered = false;
    std::vector<std::vector<image::DrawnRect>> rects;  // per frame
  };

  void CloseDisplay();
  void CreateFont();
  void ClearBothBuffers();
  void ProbeVsync();
  // Handles every pending event; true if there was any.
  bool PumpEvents();
  void HandleEvent(const SDL_Event& event);
  // Forgets the keys held and pressed, on the keyboard and the pads alike.
  void FlushKeys();
  void AddFrame(const ImageRecord& record, float x, float y, int frame);
  [[noreturn]] void StopOnLoadFailure(const std::string& path, const std::string& error);
  // Closes the display and the audio output and ends the process.
  [[noreturn]] void Exit(int status);

  std::unique_ptr<AudioSystem> audio_;
  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  Renderer renderer_;
  bool vsync_paced_ = false;
  PacingSchedule schedule_;

  KeyState keys_;
  Gamepads pads_{keys_};
  // Keys asked about since the last present: asking again may wait for events.
  std::array<bool, 256> asked_since_present_{};

  std::vector<ImageRecord> images_;  // handle n is images_[n - 1]
  ImageRecord font_;
  uint8_t tint_[4] = {255, 255, 255, 255};
  float scale_x_ = 1.0f;
  float scale_y_ = 1.0f;
  int mask_[3] = {255, 0, 255};
};

}  // namespace sixshot::desktop
