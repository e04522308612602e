// The platform in a web page, composed of parts with one job each: the canvas
// with WebGL 2 drawing through the desktop's renderer and image bank, the
// keyboard and pads from the page's events, the game's frames run from the
// browser's animation frames at 60 a second, and sound through Web Audio. The
// page cannot end the program: EndProgram stops the sound and the frames and
// tells the page, and a picture that does not load is reported to the page.
// The program's side (platform/program_platform.h) is here too: the keys and
// buttons chosen, taps on the picture, the page's focus lost, the sound's
// levels and what is drawn over the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/platform.h"
#include "platform/program_platform.h"
#include "platform/render/drawing_platform.h"
#include "platform/web/frame_clock.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"

namespace sixshot::web {

class WebPlatform final : public render::DrawingPlatform, public ProgramPlatform {
 public:
  WebPlatform();
  ~WebPlatform() override;

  void OpenDisplay(int width, int height, bool full_screen) override;
  void PresentFrame() override;
  // A picture that cannot be used is not drawn: the first one's line is kept
  // for the program to show (failure()) before the frame loop begins. One
  // already loaded the same way is given again.
  Image LoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                       int cell_count, int options) override;
  void HidePointer() override;
  int KeyHitCount(int key) override;
  int KeyHeld(int key) override;
  // Stops the sound and the frames and tells the page that the game has ended.
  void EndProgram() override;
  Sound LoadSoundFile(const std::string& path, int flags) override;
  Channel AllocateChannel() override;
  Channel StartSound(Sound sound, Channel channel) override;

  // The program's side (platform/program_platform.h). Key names are the
  // settings' (key_names.h), pad buttons SDL's game controller names.
  void SetControls(const ControlChoice& choice) override { input_.SetControls(choice); }
  std::string KeyName(std::string_view name) const override;
  std::string PadButtonName(std::string_view name) const override;
  std::string TakePressedKey() override { return input_.TakePressedKey(); }
  std::string TakePressedPadButton() override { return input_.TakePressedPadButton(); }
  bool PadConnected() override { return input_.PadConnected(); }
  std::vector<PicturePoint> TakeTaps() override { return input_.TakeTaps(); }
  bool TakeFocusLost() override { return input_.TakeFocusLost(); }
  void SetSoundLevels(float music, float effects) override;
  void HoldMusic(bool held) override;
  void SetOverlay(std::vector<OverlayItem> items) override { overlay_items_ = std::move(items); }

  // Runs step once for every game frame due at each of the browser's animation
  // frames, until it returns false; only the last of them is drawn and shown.
  // Returns at once: the browser calls back.
  using Step = bool (*)();
  void RunFrames(Step step);

  // After EndProgram or StopOnFailure: ready for a new game on the same
  // canvas, with its sound open again and no fault. Pictures loaded before are
  // given again (LoadFrameImage), not loaded twice.
  void Restart();

  // The line a fault is shown with, as the desktop prints it ("sixshot:
  // data/gb.png: cannot open (No such file or directory)"); empty when none.
  const std::string& failure() const { return failure_; }
  // Stops as EndProgram does, but shows the fault's line on the page.
  void StopOnFailure(const std::string& line);

  // For the page's test hook: plays started of the sound loaded from path.
  int SoundsStarted(const std::string& path) const;
  // For the page's test hook: the time stamp of the last key press a game
  // frame read, and the start of the animation frame that ran that game frame.
  double LastReadPressMs() const { return input_.last_read_press_ms(); }
  double LastPressReadAtMs() const { return input_.last_press_read_at_ms(); }

 private:
  static int OnAnimationFrame(double now_ms, void* self);
  int RunAnimationFrame(double now_ms);
  void Stop();

  std::unique_ptr<AudioSystem> audio_;
  WebCanvas canvas_{renderer_};
  WebInput input_;
  FrameClock clock_;
  Step step_ = nullptr;
  bool stopped_ = false;
  bool frames_running_ = false;  // the browser calls OnAnimationFrame
  struct LoadedImage {
    std::string path;
    int cell_width, cell_height, first_cell, cell_count, options;
    Image image;
  };
  std::vector<LoadedImage> loaded_images_;
  std::string failure_;
  int picture_width_ = 0;  // the game's picture, once the display is open
  int picture_height_ = 0;
  std::vector<std::string> sound_paths_;  // by handle - 1
  std::vector<int> sounds_started_;       // by handle - 1
};

}  // namespace sixshot::web
