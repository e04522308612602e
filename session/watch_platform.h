// The platform a run watched from the table of best runs plays on, inside a
// session whose window, pictures and music are up already: everything passes
// to the real platform but the display (left as it is), the music (the
// session's goes on; a looping sound is never loaded or started again) and
// the end (the watched run's Escape or last frame ends only the watching).
// Pictures and sounds are loaded once, however many runs are watched.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/platform.h"

namespace sixshot::session {

class WatchPlatform : public Platform {
 public:
  explicit WatchPlatform(Platform& real) : real_(real) {}

  // Whether EndProgram was called since the last Restart.
  bool ended() const { return ended_; }
  void Restart() { ended_ = false; }

  void OpenDisplay(int, int, bool) override {}
  void PresentFrame() override { real_.PresentFrame(); }
  void DrawImageFrame(Image image, float x, float y, int frame) override {
    real_.DrawImageFrame(image, x, y, frame);
  }
  void DrawTextAt(std::string_view text, float x, float y) override {
    real_.DrawTextAt(text, x, y);
  }
  void SetDrawColour(int red, int green, int blue) override {
    real_.SetDrawColour(red, green, blue);
  }
  void SetDrawScale(float scale_x, float scale_y) override { real_.SetDrawScale(scale_x, scale_y); }
  void SetMaskColour(int red, int green, int blue) override {
    real_.SetMaskColour(red, green, blue);
  }
  Image LoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                       int cell_count, int options) override;
  void HidePointer() override {}
  int KeyHitCount(int key) override { return real_.KeyHitCount(key); }
  int KeyHeld(int key) override { return real_.KeyHeld(key); }
  void EndProgram() override { ended_ = true; }
  Sound LoadSoundFile(const std::string& path, int flags) override;
  Channel AllocateChannel() override { return real_.AllocateChannel(); }
  Channel StartSound(Sound sound, Channel channel) override;

  // The handle a looping sound gets: one no loaded sound has, never played.
  static constexpr Sound kMusic{-1};

 private:
  Platform& real_;
  bool ended_ = false;
  std::map<std::tuple<std::string, int, int, int, int, int>, Image> images_;
  std::map<std::string, Sound> sounds_;
};

}  // namespace sixshot::session
