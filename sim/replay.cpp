#include "sim/replay.h"

#include <chrono>
#include <string>

#include "game/steps.h"
#include "sim/headless_platform.h"
#include "sim/trace.h"

namespace sixshot::sim {
namespace {

constexpr std::size_t kTraceFlushBytes = 1 << 16;

// Walks the script frame by frame.
class KeySchedule {
 public:
  KeySchedule(const std::vector<Segment>& script, bool scripted)
      : script_(script), scripted_(scripted) {}

  // The keys held on the next frame; false once the script has ended.
  bool Next(uint8_t& keys) {
    if (!scripted_) {
      keys = 0;
      return true;
    }
    while (index_ < script_.size() && used_ == script_[index_].frames) {
      ++index_;
      used_ = 0;
    }
    if (index_ == script_.size()) return false;
    ++used_;
    keys = script_[index_].keys;
    return true;
  }

 private:
  const std::vector<Segment>& script_;
  bool scripted_;
  std::size_t index_ = 0;
  uint32_t used_ = 0;
};

}  // namespace

ReplayResult RunReplay(const std::vector<Segment>& script, const Options& options,
                       std::FILE* trace) {
  HeadlessPlatform platform;
  StartValues start;
  start.lives = options.lives;
  start.ticks = kTicksPerLevel * options.level;
  Game game(platform, start);
  // The simulation starts as the program does after the windowed answer to the
  // display prompt.
  LoadAssets(game);

  KeySchedule schedule(script, options.has_script);
  std::string pending;
  ReplayResult result;
  const auto began = std::chrono::steady_clock::now();
  uint8_t keys = 0;
  while ((options.max_frames == 0 || result.frames < options.max_frames) && schedule.Next(keys)) {
    platform.BeginFrame(keys);
    const bool running = StepFrame(game);
    ++result.frames;
    if (trace != nullptr) {
      pending += TraceLine(result.frames, game, platform);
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
