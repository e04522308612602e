// The sound effects heard in one shown frame. A playback faster than the
// game's pace runs several game frames for each frame it shows; were every
// start of all of them heard, their effects would stack at one instant (four
// enemies destroyed in the eight frames of an 8x frame would sound as 32
// explosion copies and clip). Within one shown frame each sound starts at most
// as many times as the most that any one of its game frames started it: a
// frame's own effects sound as they always do, and a shown frame of one game
// frame (the game's pace) hears every start. Which starts are heard is output
// only: the game and its trace count every start all the same.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace sixshot::replay {

class ShownFrameSounds {
 public:
  // A game frame begins: its own starts count from zero.
  void BeginGameFrame();
  // A frame has been shown: the next game frame begins a new shown frame.
  void EndShownFrame();
  // Counts a start of `sound` in the game frame running; whether it is heard.
  bool Heard(Sound sound);

 private:
  struct Counts {
    int32_t handle;
    int this_frame;  // starts in the game frame running
    int heard;       // starts heard in this shown frame
  };
  // One entry for each sound started since the frame was last shown; a game
  // has a handful.
  std::vector<Counts> sounds_;
};

}  // namespace sixshot::replay
