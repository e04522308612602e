// The platform the game runs on in a session of the real program: it wraps
// the real platform, passing drawing, sound, pacing and the display through,
// counts the calls a trace reports, and answers the game's key questions from
// one snapshot per frame, so that what the game reads on a frame is exactly
// the frame's FrameKeys (which a recording holds and a playback gives back).
//
// Frames begin with BeginFrame (through replay::FrameRunner). Before the first
// (the display prompt), keys come straight from the real platform.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/platform.h"
#include "replay/frame_keys.h"
#include "replay/frame_runner.h"
#include "replay/frame_tally.h"
#include "session/shown_frame_sounds.h"

namespace sixshot::session {

class SessionPlatform : public replay::FramePlatform {
 public:
  explicit SessionPlatform(Platform& real) : real_(real) {}

  // The seven keys at the real keyboard now: held, and every press since they
  // were last read (at most kMaxPresses each). With fire inverted (fire held
  // by default), fire is held while the real fire key is not, and pressed
  // each time that key was let go: the snapshot holds fire as the game reads
  // it.
  replay::FrameKeys ReadRealKeys(bool invert_fire = false);
  // Presses of one key at the real keyboard since it was last asked.
  int RealHitCount(int key) { return real_.KeyHitCount(key); }
  // The real platform, for a run watched beside the game (its own session).
  Platform& real() { return real_; }

  // Presses add up until the game asks for them, as on the real keyboard.
  void BeginFrame(const replay::FrameKeys& keys) override;
  const replay::FrameTally& tally() const override { return tally_; }

  // Whether the frames from now on are drawn and shown, and whether their
  // sounds start (both unless told otherwise): a playback faster than the
  // game's pace shows only the last of the frames it runs together, and one
  // that skips to the part worth watching neither shows nor sounds them. The
  // trace counts every call all the same. Of the frames shown together, each
  // sound is heard at most as often as any one of them started it
  // (shown_frame_sounds.h).
  void SetShown(bool shown, bool heard) {
    shown_ = shown;
    heard_ = heard;
  }
  // Shows the last frame shown again (a paused playback), and paces as a
  // frame does.
  void PresentAgain() {
    real_.PresentFrame();
    sounds_.EndShownFrame();
  }

  // Runs inside EndProgram before the real platform's EndProgram, which may
  // end the process.
  std::function<void()> before_end;
  // Runs before each frame shown, once the game has drawn it.
  std::function<void()> before_present;

  // The backdrop's scrolling frame is drawn at this per cent of its
  // brightness (outside the game: the trace counts the draw all the same).
  void SetBackdrop(Image backdrop, int percent) {
    backdrop_ = backdrop;
    backdrop_percent_ = percent;
  }
  // Plays a sound now, outside the game (to hear a level being set).
  void PlayNow(Sound sound) { real_.StartSound(sound, Channel{}); }
  // The keys held in the frame running (its FrameKeys' held bits).
  uint8_t held() const { return keys_.held(); }

  void OpenDisplay(int width, int height, bool full_screen) override {
    real_.OpenDisplay(width, height, full_screen);
  }
  void PresentFrame() override {
    if (!shown_) return;
    if (before_present) before_present();
    real_.PresentFrame();
    sounds_.EndShownFrame();
  }
  void DrawImageFrame(Image image, float x, float y, int frame) override;
  void DrawTextAt(std::string_view text, float x, float y) override {
    tally_.CountText();
    if (shown_) real_.DrawTextAt(text, x, y);
  }
  void SetDrawColour(int red, int green, int blue) override {
    colour_ = {red, green, blue};
    real_.SetDrawColour(red, green, blue);
  }
  void SetDrawScale(float scale_x, float scale_y) override { real_.SetDrawScale(scale_x, scale_y); }
  void SetMaskColour(int red, int green, int blue) override {
    real_.SetMaskColour(red, green, blue);
  }
  Image LoadFrameImage(const std::string& path, int cell_width, int cell_height, int first_cell,
                       int cell_count, int options) override {
    return real_.LoadFrameImage(path, cell_width, cell_height, first_cell, cell_count, options);
  }
  void HidePointer() override { real_.HidePointer(); }
  int KeyHitCount(int key) override {
    return framing_ ? keys_.HitCount(key) : real_.KeyHitCount(key);
  }
  int KeyHeld(int key) override { return framing_ ? keys_.Held(key) : real_.KeyHeld(key); }
  void EndProgram() override;
  Sound LoadSoundFile(const std::string& path, int flags) override {
    return real_.LoadSoundFile(path, flags);
  }
  Channel AllocateChannel() override { return real_.AllocateChannel(); }
  Channel StartSound(Sound sound, Channel channel) override {
    tally_.CountSound(sound);
    return heard_ && sounds_.Heard(sound) ? real_.StartSound(sound, channel) : channel;
  }

 private:
  Platform& real_;
  replay::FrameKeyState keys_;
  replay::FrameTally tally_;
  ShownFrameSounds sounds_;
  bool framing_ = false;
  bool shown_ = true;
  bool heard_ = true;
  std::array<int, 3> colour_ = {255, 255, 255};  // as the game set it
  Image backdrop_;
  int backdrop_percent_ = 100;
  // Fire as last read: the real key held, and whether it was inverted.
  bool real_fire_held_ = false;
  bool fire_inverted_ = false;
};

}  // namespace sixshot::session
