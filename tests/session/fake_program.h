// A program platform for the session tests: what the session told it, and
// what the test has the player do beside the keys.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/program_platform.h"

namespace sixshot::session {

// A program platform for tests: each setter stores what the session passed in a public field, and
// each Take call returns what the test left in its field and clears it, so a key, tap or lost
// focus counts once. Names come back as given, and no pad button is ever pressed.
class FakeProgram : public ProgramPlatform {
 public:
  void SetControls(const ControlChoice& choice) override { controls = choice; }
  std::string KeyName(std::string_view name) const override { return std::string(name); }
  std::string PadButtonName(std::string_view name) const override { return std::string(name); }
  std::string TakePressedKey() override { return std::exchange(pressed_key, {}); }
  std::string TakePressedPadButton() override { return {}; }
  bool PadConnected() override { return pad; }
  std::vector<PicturePoint> TakeTaps() override { return std::exchange(taps, {}); }
  bool TakeFocusLost() override { return std::exchange(focus_lost, false); }
  // Appends rather than replaces, so a test reads the latest levels with levels.back(), music
  // first.
  void SetSoundLevels(float music, float effects) override { levels.push_back({music, effects}); }
  void HoldMusic(bool held) override { music_held = held; }
  void SetOverlay(std::vector<OverlayItem> items) override { overlay = std::move(items); }

  // Matches the whole text exactly, and only against the items of the last SetOverlay call.
  bool Shows(const std::string& text) const {
    for (const OverlayItem& item : overlay) {
      if (item.text == text) return true;
    }
    return false;
  }

  ControlChoice controls;
  std::string pressed_key;
  bool pad = false;
  std::vector<PicturePoint> taps;
  bool focus_lost = false;
  std::vector<std::pair<float, float>> levels;
  bool music_held = false;
  std::vector<OverlayItem> overlay;
};

}  // namespace sixshot::session
