// The platform on a Linux desktop, composed of parts with one job each: the
// display (an SDL2 window or full screen with an OpenGL canvas), the image bank
// with the font drawing through the renderer, the keyboard and game
// controllers through SDL's events, the 60-a-second pacing, and sound through
// the audio layer.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/desktop/display.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/input.h"
#include "platform/platform.h"
#include "platform/program_platform.h"
#include "platform/render/drawing_platform.h"

namespace sixshot::desktop {

struct DesktopOptions {
  // Off only for measuring how fast frames can be drawn.
  bool paced = true;
  // The picture shown as the window's icon (the program's is the ship); none
  // when empty.
  std::string icon_path;
};

class DesktopPlatform final : public render::DrawingPlatform, public ProgramPlatform {
 public:
  // SDL's video must be initialised (game controllers are started here); audio may be null (the
  // sound operations then hand out no sounds and play nothing).
  DesktopPlatform(std::unique_ptr<AudioSystem> audio, DesktopOptions options = {});
  ~DesktopPlatform() override;

  void OpenDisplay(int width, int height, bool full_screen) override;
  void PresentFrame() override;
  Image LoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                       int cell_count, int options) override;
  void HidePointer() override;
  int KeyHitCount(int key) override;
  int KeyHeld(int key) override;
  [[noreturn]] void EndProgram() override;
  Sound LoadSoundFile(const std::string& path, int flags) override;
  Channel AllocateChannel() override;
  Channel StartSound(Sound sound, Channel channel) override;

  // The program's side (platform/program_platform.h).
  void SetControls(const ControlChoice& choice) override { input_.SetControls(choice); }
  std::string KeyName(std::string_view name) const override;
  std::string PadButtonName(std::string_view name) const override;
  std::string TakePressedKey() override;
  std::string TakePressedPadButton() override { return input_.TakePressedPadButton(); }
  bool PadConnected() override;
  std::vector<PicturePoint> TakeTaps() override;
  bool TakeFocusLost() override;
  void SetSoundLevels(float music, float effects) override;
  void HoldMusic(bool held) override;
  void SetOverlay(std::vector<OverlayItem> items) override { overlay_items_ = std::move(items); }

  // Loads and cuts as LoadFrameImage does, but reports a failure in error
  // instead of ending the program.
  Image TryLoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                          int cell_count, int options, std::string& error);
  // Makes an image of frames already in memory.
  Image CreateImage(const image::FrameSet& frames, bool filtered, std::string& error);

  // The exit status EndProgram ends the process with: 0 unless set (a session
  // whose recording could not be finished sets another).
  void SetEndStatus(int status) { end_status_ = status; }

  // A line shown over the picture's bottom right corner from the next present
  // on, outside the game's drawing (a playback's pace and progress); empty
  // for none.
  void SetIndicator(std::string text) { indicator_ = std::move(text); }

  // For tests and measurements: the canvas as drawn so far, and the draw calls
  // the last shown frame took.
  std::vector<uint8_t> ReadCanvas() { return renderer_.ReadCanvas(); }
  int DrawCallsLastFrame() const { return renderer_.draw_calls_last_shown(); }
  SDL_Window* window() const { return display_.window(); }
  bool blank_paces() const { return pacer_.blank_paces(); }

 private:
  void CloseDisplay();
  // Where the canvas shows in the window's drawable.
  render::Viewport View() const;
  void DrawIndicator(const render::Viewport& view);
  [[noreturn]] void StopOnLoadFailure(const std::string& path, const std::string& error);
  // Closes the display and the audio output and ends the process.
  [[noreturn]] void Exit(int status);

  std::unique_ptr<AudioSystem> audio_;
  Display display_;
  Input input_;
  FramePacer pacer_;
  std::string indicator_;
  int end_status_ = 0;
  int canvas_width_ = 0;
  int canvas_height_ = 0;
};

}  // namespace sixshot::desktop
