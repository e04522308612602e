// The time of the busiest frame's drawing in a browser: the scrolled
// background, 2,000 sprites, the overlay and the title picture and the 78
// status texts (bench/scene, as the desktop benchmark draws it), drawn through the
// web platform once an animation frame and waited for (a one-pixel read waits
// until the browser's GPU side has drawn it). Prints one line to the console:
//   draw_bench: N frames, median M ms, min ..., p90 ..., max ...
// Run by bench/web/draw_bench.mjs in headless Chromium (SwiftShader).
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/scene/busiest_frame.h"
#include "platform/web/web_platform.h"

namespace {

constexpr int kWarmUp = 10;
constexpr int kFrames = 120;

struct Bench {
  sixshot::web::WebPlatform platform;
  sixshot::bench::BusyScene scene;
  int frame = 0;
  std::vector<double> times_ms;
};

EM_BOOL OnFrame(double, void* user) {
  Bench& b = *static_cast<Bench*>(user);
  const double start = emscripten_get_now();
  sixshot::bench::DrawBusiestFrame(b.platform, b.scene, b.frame);
  b.platform.PresentFrame();
  uint8_t pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  if (b.frame >= kWarmUp) b.times_ms.push_back(emscripten_get_now() - start);
  if (++b.frame < kWarmUp + kFrames) return EM_TRUE;
  std::vector<double>& t = b.times_ms;
  std::sort(t.begin(), t.end());
  std::printf("draw_bench: %zu frames, median %.1f ms, min %.1f, p90 %.1f, max %.1f\n", t.size(),
              t[t.size() / 2], t.front(), t[t.size() * 9 / 10], t.back());
  return EM_FALSE;
}

}  // namespace

int main() {
  auto* b = new Bench;
  b->platform.OpenDisplay(sixshot::screen::kWidth, sixshot::screen::kHeight, false);
  b->platform.SetMaskColour(255, 0, 255);
  b->scene = sixshot::bench::LoadBusyScene(
      sixshot::data::kFolder, [&](auto&&... args) { return b->platform.LoadFrameImage(args...); });
  if (!b->platform.failure().empty()) {
    std::printf("draw_bench: %s\n", b->platform.failure().c_str());
    return 1;
  }
  emscripten_request_animation_frame_loop(&OnFrame, b);
  return 0;
}
