// The cost of the game logic: one frame at the heaviest load play reaches
// (level 98, where an enemy enters on every frame, with the ship parked and
// firing), and whole ordinary games.
#include <benchmark/benchmark.h>

#include <memory>

#include "replay/frame_keys.h"
#include "replay/headless_run.h"

namespace sixshot {
namespace {

constexpr uint8_t kFire = replay::kKeyFire;

struct Session {
  explicit Session(StartValues start) : headless(start), game(headless.game) {}
  void Step(uint8_t keys) { headless.frames.Run(keys); }
  replay::HeadlessGame headless;
  Game& game;
};

// A game started at level 96 with lives to spare fills the lists through level
// 98: by frame 300 about 1,900 shots and 170 Z entries are alive.
void BM_BusiestFrames(benchmark::State& state) {
  constexpr int kWarmUp = 300;
  constexpr int kMeasured = 60;
  std::size_t shots = 0;
  std::size_t enemies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Session>(StartValues{1000000, 9600});
    s->Step(replay::kKeyEnter);
    for (int f = 0; f < kWarmUp; ++f) s->Step(kFire);
    shots = s->game.Shots.size();
    enemies = s->game.Enemies.size();
    state.ResumeTiming();
    for (int f = 0; f < kMeasured; ++f) s->Step(kFire);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["frame_time"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kMeasured),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["shots"] = static_cast<double>(shots);
  state.counters["enemies"] = static_cast<double>(enemies);
}
BENCHMARK(BM_BusiestFrames)->Unit(benchmark::kMillisecond);

// Ordinary play: games started, fought with steering and fire, lost and restarted.
void BM_OrdinaryGames(benchmark::State& state) {
  constexpr int kFrames = 10000;
  const uint8_t pattern[] = {
      kFire, kFire | replay::kKeyLeft, kFire, kFire | replay::kKeyRight, kFire | replay::kKeyUp,
      0,     kFire | replay::kKeyDown};
  for (auto _ : state) {
    Session s(StartValues{});
    for (int f = 0; f < kFrames; ++f) {
      uint8_t keys = pattern[(f / 40) % 7];
      if (f % 200 == 0) keys |= replay::kKeyEnter;
      s.Step(keys);
    }
    benchmark::DoNotOptimize(s.game.Score);
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OrdinaryGames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixshot

BENCHMARK_MAIN();
