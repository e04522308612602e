/*
 * Tracks when each game of a session begins and ends from the playing flag after every frame, and
 * builds the session's result from the games that ended plus any still running. AfterFrame must be
 * called once per frame in order, before Result.
 */
#include "replay/game_log.h"

#include "replay/trace.h"

namespace sixshot::replay {

void GameLog::AfterFrame(uint64_t frame, const Game& game) {
  const bool playing = game.Playing == 1;
  // A game starts on the first frame after which the flag reads 1. For example, if frame 120 turns
  // Playing on, `first_` becomes 120.
  if (playing && !playing_) first_ = frame;
  if (!playing && playing_) ended_.push_back({first_, frame, game.Score, Level(game)});
  playing_ = playing;
}

SessionResult GameLog::Result(uint64_t frames, Game& game) const {
  SessionResult result;
  result.version = kProgramVersion;
  result.frames = frames;
  result.games = ended_;
  if (playing_) result.games.push_back({first_, frames, game.Score, Level(game)});
  result.digest = StateDigest(game);
  return result;
}

}  // namespace sixshot::replay
