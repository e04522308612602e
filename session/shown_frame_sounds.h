// The sound effects heard while a playback runs faster than the game's pace.
// At 2x, 4x or 8x several game frames run for each frame shown; were every
// start of all of them heard, their effects would stack at one instant (four
// enemies destroyed in the eight frames of an 8x frame would sound as 32
// explosion copies) and come 8 times as thick as at the game's pace, and the
// sound would clip. So, for each sound:
//  - within one shown frame, it starts at most as many times as the most that
//    any one of those game frames started it: a destroyed enemy's eight
//    explosion copies still sound together;
//  - over time, it is heard no more often than at the game's pace: a shown
//    frame of k game frames earns 1/k of a hearing for each of its frames that
//    started the sound, and a shown frame hears it only with a whole hearing
//    earned (one at most is kept in hand).
// At the game's pace every frame is shown, earns what it hears, and every
// start is heard. Which starts are heard is output only: the game and its
// trace count every start all the same.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace sixshot::session {

class ShownFrameSounds {
 public:
  // A game frame begins: its own starts count from zero.
  void BeginGameFrame();
  // A frame has been shown: what its game frames earned is counted, and the
  // next game frame begins a new shown frame.
  void EndShownFrame();
  // Counts a start of `sound` in the game frame running; whether it is heard.
  bool Heard(Sound sound);

 private:
  // A whole hearing, in parts that every count of frames from 1 to 8 divides.
  static constexpr int kWhole = 840;

  struct Counts {
    int32_t handle = 0;
    int earned = kWhole;     // hearings earned, in kWhole parts
    int this_frame = 0;      // starts in the game frame running
    int heard = 0;           // starts heard in this shown frame
    int frames_started = 0;  // game frames of this shown frame that started it
    bool hearing = false;    // this shown frame spent a hearing on it
  };
  // One entry for each sound ever started; a game has a handful.
  std::vector<Counts> sounds_;
  int game_frames_ = 0;  // in this shown frame
};

}  // namespace sixshot::session
