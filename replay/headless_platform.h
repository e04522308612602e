// A platform with no window, no audio device and no clock: it loads nothing,
// hands out distinct handles, counts the calls a trace reports, and holds the
// keys the replay script says. The simulator runs on it, and so does a
// recording replayed to check it or to finish it.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "replay/frame_keys.h"
#include "replay/frame_runner.h"
#include "replay/frame_tally.h"

namespace sixshot::replay {

class HeadlessPlatform : public FramePlatform {
 public:
  void BeginFrame(const FrameKeys& keys) override;
  const FrameTally& tally() const override { return tally_; }
  bool ended() const { return ended_; }

  void OpenDisplay(int, int, bool) override {}
  void PresentFrame() override {}
  void DrawImageFrame(Image, float, float, int) override { tally_.CountImage(); }
  void DrawTextAt(std::string_view, float, float) override { tally_.CountText(); }
  void SetDrawColour(int, int, int) override {}
  void SetDrawScale(float, float) override {}
  void SetMaskColour(int, int, int) override {}
  Image LoadFrameImage(const std::string&, int, int, int, int, int) override {
    return Image{++images_loaded_};
  }
  void HidePointer() override {}
  int KeyHitCount(int key) override { return keys_.HitCount(key); }
  int KeyHeld(int key) override { return keys_.Held(key); }
  void EndProgram() override { ended_ = true; }
  Sound LoadSoundFile(const std::string&, int) override { return Sound{++sounds_loaded_}; }
  Channel AllocateChannel() override { return Channel{++channels_}; }
  Channel StartSound(Sound sound, Channel channel) override;

 private:
  FrameKeyState keys_;
  FrameTally tally_;
  int32_t images_loaded_ = 0;
  int32_t sounds_loaded_ = 0;
  int32_t channels_ = 0;
  bool ended_ = false;
};

}  // namespace sixshot::replay
