// The games of a session as its frames run: each starts on the frame whose
// title counts Enter (the game is playing once that frame has run) and ends on
// the frame that loses its last life (the game is on the title again). What
// the log gathers is what a recording's end lines state.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state.h"
#include "replay/end_lines.h"

namespace sixshot::replay {

class GameLog {
 public:
  // After frame `frame` (numbered from 1) has run on `game`.
  void AfterFrame(uint64_t frame, const Game& game);
  // What the session has reached after `frames` frames on `game`: every game
  // so far, one still running counted with its score and level now, and the
  // digest of the state.
  SessionResult Result(uint64_t frames, Game& game) const;

 private:
  std::vector<GameResult> ended_;
  bool playing_ = false;
  uint64_t first_ = 0;
};

}  // namespace sixshot::replay
