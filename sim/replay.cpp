/*
 * Runs the game headless from the start values asked for. KeySource gives each frame either the
 * script's next keys or no keys at all. The loop ends at the frame bound, at the end of the
 * script, or when the frame runner returns false, and then the game's final state is copied into
 * the result.
 */
#include "sim/replay.h"

#include <chrono>
#include <string>

#include "replay/headless_run.h"
#include "replay/key_schedule.h"

namespace sixshot::sim {
namespace {

// The script's frames, or with no script no key ever held.
class KeySource {
 public:
  KeySource(const std::vector<replay::Segment>& script, bool scripted)
      : schedule_(script), scripted_(scripted) {}

  // The next frame's keys; false once the script has ended.
  bool Next(replay::FrameKeys& keys) {
    // Without a script this never runs out, which is why ParseOptions requires --frames in that
    // case.
    if (!scripted_) {
      keys = {};
      return true;
    }
    return schedule_.Next(keys);
  }

 private:
  replay::KeySchedule schedule_;
  bool scripted_;
};

}  // namespace

ReplayResult RunReplay(const std::vector<replay::Segment>& script, const Options& options,
                       std::FILE* trace) {
  StartValues start;
  start.lives = options.lives;
  // The start level is set through ticks: level 3 starts at three times kTicksPerLevel.
  start.ticks = kTicksPerLevel * options.level;
  replay::HeadlessGame headless(start);
  headless.frames.TraceTo(trace);

  KeySource source(script, options.has_script);
  ReplayResult result;
  const auto began = std::chrono::steady_clock::now();
  replay::FrameKeys keys;
  // The bound is checked before a frame's keys are taken. The frame count includes the frame on
  // which Run returned false.
  while ((options.max_frames == 0 || result.frames < options.max_frames) && source.Next(keys)) {
    ++result.frames;
    if (!headless.frames.Run(keys)) break;
  }
  headless.frames.FlushTrace();
  const auto ended = std::chrono::steady_clock::now();

  const Game& game = headless.game;
  result.seconds = std::chrono::duration<double>(ended - began).count();
  result.score = game.Score;
  result.lives = game.Lives;
  result.level = Level(game);
  result.shots = game.Shots.size();
  result.enemies = game.Enemies.size();
  return result;
}

}  // namespace sixshot::sim
