// Watching a recording at the viewer's pace: paused, stepped one frame at a
// time while paused, or run at 1, 2, 4 or 8 game frames for each frame shown.
// The game's frames themselves are the same at every pace, so a playback
// reaches the same state and trace whatever the viewer does. The desktop
// reads the controls from keys the game never reads; the web page calls them.
#pragma once

#include <cstdint>
#include <string>

namespace sixshot::session {

// The viewer's keys, by virtual-key code (a letter or digit is its own
// character's code): none of them is a key the game or a recording reads. A
// pad's Start holds P too, and its shoulders halve and double the pace
// (program_keys::kSlower, kFaster).
namespace playback_keys {
constexpr int kPause = 'P';  // pauses, and goes on
constexpr int kStep = 'S';   // one frame on while paused (and pauses)
constexpr int kSpeeds[] = {'1', '2', '4', '8'};
}  // namespace playback_keys

class PlaybackControl {
 public:
  static constexpr int kSpeeds[] = {1, 2, 4, 8};

  // 1, 2, 4 or 8 game frames a shown frame; false (nothing changes) for any
  // other speed.
  bool SetSpeed(int speed);
  // Half and twice the speed, within 1 and 8.
  void Slower();
  void Faster();
  void TogglePause();
  // Pauses when running; when paused, the next shown frame runs one more.
  void Step();
  // The game frames to run for the next shown frame: the speed, or while
  // paused none, or one after a step.
  int TakeFrames();

  int speed() const { return speed_; }
  bool paused() const { return paused_; }

 private:
  int speed_ = 1;
  bool paused_ = false;
  int steps_ = 0;
};

// What a playback indicator shows, each time a frame is shown.
struct PlaybackStatus {
  int speed = 1;
  bool paused = false;
  bool seeking = false;  // the frames before the part to watch, run unseen
  uint64_t frame = 0;    // the frame shown, from 1
  uint64_t frames = 0;   // the recording's frames
  friend bool operator==(const PlaybackStatus&, const PlaybackStatus&) = default;
};

// "2x  frame 120 of 5002", "paused 8x  frame 120 of 5002" (the pace it goes
// on at), or "seeking  frame 120 of 5002": one line for an indicator.
std::string DescribePlayback(const PlaybackStatus& status);

}  // namespace sixshot::session
