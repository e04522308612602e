// The time of the busiest frame's drawing in a browser: the scrolled
// background, 2,000 sprites, the overlay and the title picture and the 78
// status texts (the frame bench/desktop/draw_bench draws), drawn through the
// web platform once an animation frame and waited for (a one-pixel read waits
// until the browser's GPU side has drawn it). Prints one line to the console:
//   draw_bench: N frames, median M ms, min ..., p90 ..., max ...
// Run by bench/web/draw_bench.mjs in headless Chromium (SwiftShader).
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/web/web_platform.h"

namespace {

using sixshot::Image;

constexpr int kSprites = 2000;
constexpr int kStatusCopies = 25;  // the outline, then one white copy of each line
constexpr int kWarmUp = 10;
constexpr int kFrames = 120;

struct Bench {
  sixshot::web::WebPlatform platform;
  Image backdrop;
  Image sprites;
  int frame = 0;
  std::vector<double> times_ms;
};

int SpriteFrame(int i) {
  const int pick = i % 20;
  if (pick < 10) return 2;           // enemy bullets
  if (pick < 15) return 8 + i % 11;  // explosion particles
  if (pick < 18) return 1;           // player shots
  if (pick == 18) return 6;          // pickups
  return 3 + i % 3;                  // enemies
}

void DrawFrame(Bench& b) {
  sixshot::Platform& p = b.platform;
  const float scroll = float(b.frame % 961) * 0.5f;
  p.DrawImageFrame(b.backdrop, 0.0f, scroll - 480.0f, 0);
  for (int i = 0; i < kSprites; ++i) {
    const float x = 108.0f + float((i * 37 + b.frame * 3) % 392) + 0.25f * float(i % 4);
    const float y = -32.0f + float((i * 53 + b.frame * 2) % 512) + 0.5f * float(i % 2);
    p.DrawImageFrame(b.sprites, x, y, SpriteFrame(i));
  }
  p.DrawImageFrame(b.backdrop, 0.0f, 0.0f, 1);
  p.DrawImageFrame(b.backdrop, 0.0f, 0.0f, 2);
  const std::string score = "SCORE: " + std::to_string(123456 + b.frame);
  p.SetDrawScale(1.0f, 3.0f);
  p.SetDrawColour(0, 0, 0);
  for (int copy = 0; copy < kStatusCopies; ++copy) {
    const float i = float(copy / 5), j = float(copy % 5);
    p.DrawTextAt(score, 143.0f + i, j);
    p.DrawTextAt("LIVES: 3", 428.0f + i, j);
    p.DrawTextAt("LEVEL: 12", 143.0f + i, 438.0f + j);
  }
  p.SetDrawColour(255, 255, 255);
  p.DrawTextAt(score, 145.0f, 2.0f);
  p.DrawTextAt("LIVES: 3", 430.0f, 2.0f);
  p.DrawTextAt("LEVEL: 12", 145.0f, 440.0f);
  p.SetDrawScale(1.0f, 1.0f);
  p.PresentFrame();
}

EM_BOOL OnFrame(double, void* user) {
  Bench& b = *static_cast<Bench*>(user);
  const double start = emscripten_get_now();
  DrawFrame(b);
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
  b->platform.OpenDisplay(640, 480, 0, 60);
  b->platform.SetMaskColour(255, 0, 255);
  b->backdrop =
      b->platform.LoadFrameImage("data/gb.png", 640, 960, 0, 3, sixshot::kDefaultImageOptions);
  b->sprites =
      b->platform.LoadFrameImage("data/gs.png", 64, 64, 0, 32, sixshot::kDefaultImageOptions);
  if (!b->platform.failure().empty()) {
    std::printf("draw_bench: %s\n", b->platform.failure().c_str());
    return 1;
  }
  emscripten_request_animation_frame_loop(&OnFrame, b);
  return 0;
}
