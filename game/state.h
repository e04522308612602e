// The game-wide state: everything the frame loop and its steps share. The
// actors' part of it (lists, ship, score, lives, sprites) is the World base.
#pragma once

#include <cstdint>

#include "actors/world.h"
#include "platform/platform.h"

namespace sixshot {

// The level rises every this many frames of play; a game starts at level 1.
constexpr int32_t kTicksPerLevel = 100;

// The values a new game starts with. The simulator's stress runs change them;
// the game itself always uses these defaults.
struct StartValues {
  int32_t lives = 3;
  int32_t ticks = kTicksPerLevel;  // level 1
};

struct Game : World {
  explicit Game(Platform& p, StartValues start_values = {}) : World(p), start(start_values) {}

  StartValues start;

  Image Backdrop;
  Sound Music;
  Channel MusicChannel;

  float ScrollY = 0.0f;
  int32_t Playing = 0;
  int32_t Ticks = 0;
  int32_t FireCounter = 0;
};

// The level shown and used for spawning.
inline int32_t Level(const Game& g) {
  return g.Ticks / kTicksPerLevel;
}

}  // namespace sixshot
