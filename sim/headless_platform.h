// A platform with no window, no audio device and no clock: it loads nothing,
// hands out distinct handles, counts the calls a trace reports, and holds the
// keys the replay script says.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace sixshot::sim {

class HeadlessPlatform : public Platform {
 public:
  // Before each frame: keys held now that were not held on the last frame are
  // pressed once; the per-frame call counts start again from zero.
  void BeginFrame(uint8_t held_keys);

  int images_drawn() const { return images_drawn_; }
  int texts_drawn() const { return texts_drawn_; }
  // StartSound calls for this sound in the current frame.
  int sound_starts(Sound sound) const;
  bool ended() const { return ended_; }

  void OpenDisplay(int, int, int, int) override {}
  void PresentFrame() override {}
  void DrawImageFrame(Image, float, float, int) override { ++images_drawn_; }
  void DrawTextAt(std::string_view, float, float) override { ++texts_drawn_; }
  void SetDrawColour(int, int, int) override {}
  void SetDrawScale(float, float) override {}
  void SetMaskColour(int, int, int) override {}
  Image LoadFrameImage(const std::string&, int, int, int, int, int) override {
    return Image{++images_loaded_};
  }
  void HidePointer() override {}
  int KeyHitCount(int key) override;
  int KeyHeld(int key) override;
  void EndProgram() override { ended_ = true; }
  Sound LoadSoundFile(const std::string&, int) override;
  Channel AllocateChannel() override { return Channel{++channels_}; }
  Channel StartSound(Sound sound, Channel channel) override;

 private:
  static constexpr int kKeyCount = 256;
  static constexpr int kSoundSlots = 16;

  uint8_t held_keys_ = 0;
  std::array<int, kKeyCount> hits_{};
  std::array<int, kSoundSlots> starts_{};
  int images_drawn_ = 0;
  int texts_drawn_ = 0;
  int32_t images_loaded_ = 0;
  int32_t sounds_loaded_ = 0;
  int32_t channels_ = 0;
  bool ended_ = false;
};

}  // namespace sixshot::sim
