#include "sim/replay.h"

#include <chrono>
#include <string>

#include "game/steps.h"
#include "replay/headless_platform.h"
#include "replay/key_schedule.h"
#include "replay/trace.h"

namespace sixshot::sim {
namespace {

constexpr std::size_t kTraceFlushBytes = 1 << 16;

// The script's frames, or with no script no key ever held.
class KeySource {
 public:
  KeySource(const std::vector<replay::Segment>& script, bool scripted)
      : schedule_(script), scripted_(scripted) {}

  // The next frame's keys; false once the script has ended.
  bool Next(replay::FrameKeys& keys) {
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
  replay::HeadlessPlatform platform;
  StartValues start;
  start.lives = options.lives;
  start.ticks = kTicksPerLevel * options.level;
  Game game(platform, start);
  // The simulation starts as the program does after the windowed answer to the
  // display prompt.
  LoadAssets(game);

  KeySource source(script, options.has_script);
  std::string pending;
  ReplayResult result;
  const auto began = std::chrono::steady_clock::now();
  replay::FrameKeys keys;
  while ((options.max_frames == 0 || result.frames < options.max_frames) && source.Next(keys)) {
    platform.BeginFrame(keys);
    const bool running = StepFrame(game);
    ++result.frames;
    if (trace != nullptr) {
      pending += replay::TraceLine(result.frames, game, platform.tally());
      if (pending.size() >= kTraceFlushBytes) {
        std::fwrite(pending.data(), 1, pending.size(), trace);
        pending.clear();
      }
    }
    if (!running) break;
  }
  if (trace != nullptr && !pending.empty()) {
    std::fwrite(pending.data(), 1, pending.size(), trace);
  }
  const auto ended = std::chrono::steady_clock::now();

  result.seconds = std::chrono::duration<double>(ended - began).count();
  result.score = game.Score;
  result.lives = game.Lives;
  result.level = Level(game);
  result.shots = game.Shots.size();
  result.enemies = game.Enemies.size();
  return result;
}

}  // namespace sixshot::sim
