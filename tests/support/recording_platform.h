// A platform for tests: it records every call the game makes, with its
// arguments, in order, and lets a test say which keys are held and which are
// pressed on each frame. Nothing is drawn, loaded or played.
//
// Keys: a key that goes down while it was up counts one press, as the real
// keyboard does; holding it longer adds nothing (auto-repeat is not counted).
// KeyHitCount returns the presses since the key was last asked and resets them.
// Opening a display flushes the keyboard state, held keys and presses alike.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sixshot::testkit {

// One call on the platform. Arguments are kept by type, in argument order:
// handles and integers in `ints`, reals in `reals`, a text or path in `text`.
// `result` is what the call returned (0 when it returns nothing).
struct Call {
  std::string op;
  std::string text;
  std::vector<float> reals;
  std::vector<int> ints;
  int result = 0;
};

using KeySet = std::set<int>;

class RecordingPlatform : public Platform {
 public:
  // First handle of each kind; the ranges never meet, so a sound passed where
  // an image belongs shows in a test.
  static constexpr int32_t kFirstImage = 1;
  static constexpr int32_t kFirstSound = 101;
  static constexpr int32_t kFirstChannel = 1001;

  // --- Keyboard, as a test drives it ---------------------------------------
  // The key goes down and up again: one press, not held afterwards.
  void Press(int key);
  // The key goes down (one press if it was up) and stays down.
  void Hold(int key);
  void Release(int key);
  // Exactly these keys are held from now on; each that goes down counts a press.
  void SetHeld(const KeySet& keys);
  // Keys held on the coming frames: entry 0 applies now, entry k once the k-th
  // PresentFrame from now has returned. After the last entry the keys stay as
  // that entry left them.
  void ScriptFrames(std::vector<KeySet> frames);
  // A press that arrives while the next PresentFrame shows its frame.
  void PressAfterPresent(int key);
  // A press that arrives after KeyHitCount has been asked `polls` more times.
  void PressAfterPolls(int key, int polls);
  // KeyHitCount asked this many times without a PresentFrame in between is
  // taken for a loop that would wait forever: the call throws instead.
  void set_poll_limit(int limit) { poll_limit_ = limit; }

  // --- What the game did ---------------------------------------------------
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsOf(std::string_view op) const;
  int Count(std::string_view op) const;
  // The op names of every call, in order.
  std::vector<std::string> Ops() const;
  void ClearCalls() { calls_.clear(); }
  // Called with each call once it is recorded, before control returns to the game.
  std::function<void(const Call&)> on_call;

  // Drawing state as the calls so far leave it (a display opens at white, 1x1).
  std::array<int, 3> colour() const { return colour_; }
  std::array<float, 2> scale() const { return scale_; }
  bool held(int key) const { return held_.count(key) != 0; }
  int presents() const { return presents_; }
  bool ended() const { return ended_; }

  // --- Platform ------------------------------------------------------------
  void OpenDisplay(int width, int height, bool full_screen) override;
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
  void EndProgram() override;
  Sound LoadSoundFile(const std::string& path, int flags) override;
  Channel AllocateChannel() override;
  Channel StartSound(Sound sound, Channel channel) override;

 private:
  struct PendingPress {
    int key;
    int polls_left;
  };

  Call& Record(Call call);
  void Down(int key);
  void ApplyNextScriptedFrame();
  void DeliverPollPresses();

  std::vector<Call> calls_;
  KeySet held_;
  std::array<int, 256> hits_{};
  std::deque<KeySet> script_;
  std::vector<int> after_present_;
  std::vector<PendingPress> after_polls_;
  std::array<int, 3> colour_{255, 255, 255};
  std::array<float, 2> scale_{1.0f, 1.0f};
  int32_t next_image_ = kFirstImage;
  int32_t next_sound_ = kFirstSound;
  int32_t next_channel_ = kFirstChannel;
  int polls_since_present_ = 0;
  int poll_limit_ = 1000000;
  int presents_ = 0;
  bool ended_ = false;
};

}  // namespace sixshot::testkit
