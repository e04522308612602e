// Frames per second of the drawing path at its heaviest: the scrolled
// background, 2,000 sprites, the overlay and the title picture, and the 78
// status texts, presented without pacing. Needs an X display; under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/release/bench/desktop/draw_bench
// process_cpu_ms is the processor time of all threads a frame, steadier on a
// busy machine than fps; canvas_digest must not change when the path gets faster.
// BM_FrameParts draws the same frame with parts left out (the argument names the
// parts kept), to show where the time of the busiest frame goes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scene/busiest_frame.h"
#include "platform/desktop/desktop_platform.h"

namespace sixshot {
namespace {

// Seconds of processor time of the whole process, the driver's threads included:
// steadier than the frame rate on a machine shared with other work.
double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

using bench::BusyScene;
using bench::kAllParts;

void DrawFrame(Platform& p, const BusyScene& scene, int frame, bool present = true,
               int parts = kAllParts) {
  bench::DrawBusiestFrame(p, scene, frame, parts);
  if (present) p.PresentFrame();
}

// Draws the frame with the given parts as fast as it goes; the digest is of the
// whole frame only.
void MeasureFrames(benchmark::State& state, int parts) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    desktop::DesktopOptions unpaced;
    unpaced.paced = false;
    desktop::DesktopPlatform platform(nullptr, unpaced);
    platform.OpenDisplay(screen::kWidth, screen::kHeight, false);
    platform.SetMaskColour(255, 0, 255);
    std::string error;
    const BusyScene scene = bench::LoadBusyScene(SIXSHOT_DATA_DIR, [&](auto&&... args) {
      return platform.TryLoadFrameImage(args..., error);
    });
    if (!scene.backdrop || !scene.sprites) {
      state.SkipWithError(error.c_str());
      return;
    }
    // A digest of what the first frames draw (whole and half-pixel scrolls),
    // to show that a faster path still draws the same pictures; read it with
    // --benchmark_format=json for all its digits.
    if (parts == kAllParts) {
      uint32_t digest = 2166136261u;
      for (int first = 0; first < 4; ++first) {
        DrawFrame(platform, scene, first, false);
        for (const uint8_t byte : platform.ReadCanvas()) digest = (digest ^ byte) * 16777619u;
        platform.PresentFrame();
      }
      state.counters["canvas_digest"] = double(digest);
    }
    int frame = 0;
    const double start = ProcessSeconds();
    for (auto _ : state) DrawFrame(platform, scene, frame++, true, parts);
    state.counters["process_cpu_ms"] =
        (ProcessSeconds() - start) * 1000.0 / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = platform.DrawCallsLastFrame();
  }
  SDL_Quit();
}
void BM_BusiestFrame(benchmark::State& state) {
  MeasureFrames(state, kAllParts);
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Nothing (clearing and showing the canvas alone), each part alone, and the
// frame without its sprites.
void BM_FrameParts(benchmark::State& state) {
  MeasureFrames(state, int(state.range(0)));
}
BENCHMARK(BM_FrameParts)
    ->ArgName("parts")
    ->Arg(0)
    ->Arg(bench::kBackground)
    ->Arg(bench::kSpriteLayer)
    ->Arg(bench::kOverlayAndTitle)
    ->Arg(bench::kTexts)
    ->Arg(kAllParts & ~bench::kSpriteLayer)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

}  // namespace
}  // namespace sixshot

BENCHMARK_MAIN();
